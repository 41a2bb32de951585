/*
 * Draws a product's discount text on a small coloured tag and sizes the tag to that text. The text
 * comes in through setProduct or setText, sizeHint measures it, and placeOn or the owner's own
 * layout puts the tag over the picture. Text, padding and corner radius all follow the compact
 * flag given at construction.
 */
#include "features/product/widgets/discount_tag_widget.h"

#include "common/basewidget/widget_style.h"
#include "common/product/product_card_info.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QTextOption>

DiscountTagWidget::DiscountTagWidget(const Product &product, qreal top, qreal leftInset, qreal rightInset,
                                     bool isCompact, QWidget *parent)
    : QWidget(parent), m_top(top), m_leftInset(leftInset), m_rightInset(rightInset), m_compact(isCompact)
{
    setObjectName(QStringLiteral("discountTag"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setProduct(product);
}

QString DiscountTagWidget::textFor(const Product &product)
{
    return ProductCardInfo::of(product).badgeText;
}

void DiscountTagWidget::setProduct(const Product &product)
{
    setText(textFor(product));
}

void DiscountTagWidget::setText(const QString &text)
{
    // The same text again costs no new layout or repaint.
    if (text == m_text)
        return;
    m_text = text;
    setAccessibleName(text);
    resize(sizeHint());
    updateGeometry();
    update();
}

QFont DiscountTagWidget::badgeFont() const
{
    return WidgetStyle::font(m_compact ? WidgetStyle::fontSizeExtraSmall() : WidgetStyle::fontSizeSmall(),
                             QFont::DemiBold);
}

// Measures with the font that paintEvent draws with, so the text and its padding fit exactly; a
// change to one needs the other.
QSize DiscountTagWidget::sizeHint() const
{
    const QFontMetrics metrics(badgeFont());
    const int padX = m_compact ? 5 : 8;
    const int padY = m_compact ? 1 : 3;
    return {metrics.horizontalAdvance(m_text) + 2 * padX, metrics.height() + 2 * padY};
}

void DiscountTagWidget::placeOn(const QRect &picture)
{
    resize(sizeHint());
    const int y = picture.top() + qRound(m_top);
    // QRect::right() is the last column inside, hence the + 1: a picture from 0 to 99 with no
    // inset puts a 40 px tag at 60.
    const int x = layoutDirection() == Qt::RightToLeft ? picture.right() + 1 - qRound(m_rightInset) - width()
                                                        : picture.left() + qRound(m_leftInset);
    move(x, y);
}

void DiscountTagWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    const qreal radius = m_compact ? 4 : 6;
    QPainterPath shape;
    shape.addRoundedRect(box, radius, radius);
    // Square the corners on the picture's edge: the left ones left to right, the
    // right ones right to left.
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const QRectF edge = rtl ? QRectF(box.center().x(), box.top(), box.width() / 2, box.height())
                            : QRectF(box.left(), box.top(), box.width() / 2, box.height());
    shape.addRect(edge);
    // The rectangle overlaps half of the rounded shape. Odd-even filling would leave that overlap
    // unpainted; winding filling joins the two.
    shape.setFillRule(Qt::WindingFill);
    p.fillPath(shape.simplified(), WidgetStyle::primary(this));
    p.setPen(Qt::white);
    p.setFont(badgeFont());
    QTextOption option(Qt::AlignCenter);
    option.setTextDirection(Qt::LeftToRight);
    option.setWrapMode(QTextOption::NoWrap);
    p.drawText(box, m_text, option);
}

// The squared side and the colour are worked out while painting, so a repaint is enough here;
// moving the tag is left to its owner.
void DiscountTagWidget::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange || event->type() == QEvent::PaletteChange)
        update();
}

#include "moc_discount_tag_widget.cpp"
