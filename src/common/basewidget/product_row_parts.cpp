/*
 * Builds two pieces of a product row: a line of prices and a picture with an optional discount
 * tag. The price line is put together once and returned finished. The picture stays active: it
 * measures and places its tag again whenever the text, the size or the layout direction changes.
 * All of these go through one placing step that starts from the full tag font, so a tag shrunk for
 * a long text grows back for a short one.
 */
#include "common/basewidget/product_row_parts.h"

#include "common/basewidget/custom_directionality_widget.h"
#include "common/basewidget/custom_image_widget.h"
#include "common/basewidget/widget_style.h"

#include <QEvent>
#include <QFontInfo>
#include <QHBoxLayout>

#include <algorithm>

namespace ProductRowParts {

// `parent` serves twice: the old price takes its hint colour from it, and it becomes the parent of
// the returned widget. The row itself is handed to the wrapper that fixes its direction.
QWidget *priceRow(const QString &oldPrice, const QString &price, const QColor &priceColor, QWidget *parent)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    if (!oldPrice.isEmpty()) {
        auto *old = new QLabel(oldPrice);
        old->setObjectName(QStringLiteral("oldPrice"));
        QFont struck = WidgetStyle::font(WidgetStyle::fontSizeSmall());
        struck.setStrikeOut(true);
        old->setFont(struck);
        QPalette palette = old->palette();
        palette.setColor(QPalette::WindowText, WidgetStyle::hintColor(parent));
        old->setPalette(palette);
        layout->addWidget(old);
    }
    auto *now = new QLabel(price);
    now->setObjectName(QStringLiteral("price"));
    now->setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault(), QFont::Bold));
    QPalette palette = now->palette();
    palette.setColor(QPalette::WindowText, priceColor);
    now->setPalette(palette);
    layout->addWidget(now);
    // Takes the spare width, so the prices stay together at the left.
    layout->addStretch(1);
    auto *ltr = new CustomDirectionalityWidget(row, parent);
    ltr->setObjectName(QStringLiteral("priceRow"));
    return ltr;
}

} // namespace ProductRowParts

// The tag label is made only when there is text here. Without one, setTag() does nothing later on.
TaggedPicture::TaggedPicture(const QString &imageUrl, int side, const QString &tag, bool atTextStart, QWidget *parent)
    : QWidget(parent),
      m_picture(new CustomImageWidget(imageUrl, CustomImageWidget::Params{.height = side, .width = side, .radius = 8}, this)),
      m_atTextStart(atTextStart)
{
    setObjectName(QStringLiteral("taggedPicture"));
    setFixedSize(side, side);
    m_picture->setObjectName(QStringLiteral("productPicture"));
    m_picture->setGeometry(0, 0, side, side);
    if (!tag.isEmpty()) {
        m_tag = new QLabel(tag, this);
        m_tag->setObjectName(QStringLiteral("discountTag"));
        m_tag->setLayoutDirection(Qt::LeftToRight);
        // Kept apart from the label's own font, which placeTag() may shrink; each placing needs
        // the full size to begin with.
        m_tagFont = WidgetStyle::font(WidgetStyle::fontSizeExtraSmall(), QFont::DemiBold);
        m_tag->setFont(m_tagFont);
        m_tag->setStyleSheet(QStringLiteral("QLabel { background: %1; color: white; border-radius: 4px; padding: 2px 5px; }")
                                 .arg(WidgetStyle::primary(this).name()));
        placeTag();
    }
}

void TaggedPicture::setTag(const QString &text)
{
    if (!m_tag)
        return;
    m_tag->setText(text);
    placeTag();
}

// Measures at full size first, shrinks only if that is too wide, then positions the result. The
// corner depends on the final width, so the move has to come last.
void TaggedPicture::placeTag()
{
    if (!m_tag)
        return;
    m_tag->setFont(m_tagFont);
    m_tag->adjustSize();
    // With a picture 60 wide and a tag of 76 whose text takes 66, the padding is 10 and the text
    // may use 60 - 10 - 1 = 49.
    if (m_tag->width() > width()) {
        // Its padding stays; the text takes what is left of the picture's width.
        const int padding = m_tag->width() - m_tag->fontMetrics().horizontalAdvance(m_tag->text());
        const int size = QFontInfo(m_tagFont).pixelSize();
        // The lower bound is capped at the starting size, so a font already below the least size
        // is not given a minimum above its maximum.
        m_tag->setFont(WidgetStyle::fittingFont(m_tagFont, size, std::min(kLeastTagPixelSize, size), m_tag->text(),
                                                width() - padding - 1));
        m_tag->adjustSize();
        // If even the smallest font is too wide, the label is cut to the picture's width.
        m_tag->resize(std::min(m_tag->width(), width()), m_tag->height());
    }
    // Right-to-left matters only for a tag that follows the text's start. A tag 40 wide on a
    // picture of 60 then moves to x = 20; otherwise it stays at 0.
    const bool right = m_atTextStart && layoutDirection() == Qt::RightToLeft;
    m_tag->move(right ? width() - m_tag->width() : 0, 0);
    m_tag->raise();
}

// The tag's fit and its right-hand position both depend on the width, so it is placed again after
// the picture.
void TaggedPicture::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_picture->setGeometry(rect());
    placeTag();
}

void TaggedPicture::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange)
        placeTag();
}

#include "moc_product_row_parts.cpp"
