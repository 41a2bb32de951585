/*
 * Shows a small mark beside a text of at most two lines, which elides beyond that. The constructor
 * sets what stays fixed, such as the font for a title or a plain row, and applyStyle() sets what
 * depends on the theme: the tinted mark and the text colour. It runs again on each palette change,
 * because the tint is baked into the mark's pixmap.
 */
#include "features/order_details/widgets/icon_with_text_row_widget.h"

#include "common/basewidget/asset_picture.h"
#include "common/basewidget/elided_label.h"
#include "common/basewidget/widget_style.h"
#include "helper/material_icons.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>

namespace {

constexpr int kMark = 18;

} // namespace

IconWithTextRowWidget::IconWithTextRowWidget(Params params, QWidget *parent)
    : QWidget(parent), m_params(std::move(params)), m_mark(new QLabel), m_text(new ElidedLabel)
{
    m_mark->setObjectName(QStringLiteral("rowMark"));
    m_mark->setFixedSize(kMark, kMark);
    m_text->setObjectName(QStringLiteral("rowText"));
    m_text->setMaximumLines(2);
    m_text->setFont(WidgetStyle::font(m_params.isTitle ? WidgetStyle::fontSizeLarge() : WidgetStyle::fontSizeDefault(),
                                      m_params.isTitle ? QFont::DemiBold : QFont::Normal));
    m_text->setText(m_params.text);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    // Keeps the mark level with the first line when the text wraps.
    row->addWidget(m_mark, 0, Qt::AlignTop);
    row->addWidget(m_text, 1);
    applyStyle();
}

void IconWithTextRowWidget::setText(const QString &text)
{
    m_params.text = text;
    m_text->setText(text);
}

void IconWithTextRowWidget::applyStyle()
{
    const qreal ratio = devicePixelRatioF();
    QColor tint = WidgetStyle::primary(this);
    // An image takes precedence over an icon. With neither, the mark stays blank but keeps its 18
    // px, so the texts of neighbouring rows line up.
    if (!m_params.image.isEmpty()) {
        tint.setAlphaF(0.5f);
        m_mark->setPixmap(AssetPicture::render(m_params.image, QSize(kMark, kMark), tint, ImageFit::contain, ratio));
    } else if (!m_params.icon.isEmpty()) {
        // On a dark theme the icon is solid white; on a light one it is the primary colour at 30
        // percent.
        if (WidgetStyle::isDark(this))
            tint = Qt::white;
        else
            tint.setAlphaF(0.3f);
        m_mark->setPixmap(MaterialIcons::pixmap(m_params.icon, kMark, tint, ratio));
    }
    QPalette text = m_text->palette();
    // A colour given in the parameters wins over the theme's, and still does after a palette
    // change.
    text.setColor(QPalette::WindowText, m_params.textColor.value_or(WidgetStyle::textColor(this)));
    // The palette goes to the child label, not to this widget, so it does not set off
    // changeEvent() here again.
    m_text->setPalette(text);
}

void IconWithTextRowWidget::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        applyStyle();
}

#include "moc_icon_with_text_row_widget.cpp"
