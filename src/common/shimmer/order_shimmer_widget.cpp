/*
 * Paints a fixed number of equal cards straight onto one widget. cardRect() places a card by its
 * index, boxes() divides its inside, and paintEvent() draws each card before its boxes so that
 * they lie on top.
 */
#include "common/shimmer/order_shimmer_widget.h"

#include "common/basewidget/shimmer_band.h"

#include <QPainter>

namespace {

// A box `length` long, `start` past the reading start of `area`.
QRectF along(const QRectF &area, bool rtl, qreal start, qreal top, qreal length, qreal height)
{
    // In an area from 24 to 336, a box 120 long with start 0 begins at 24, or at 336 - 120 = 216
    // when read from the right.
    return {rtl ? area.right() - start - length : area.left() + start, top, length, height};
}

} // namespace

OrderShimmerWidget::OrderShimmerWidget(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("OrderShimmerWidget"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_band = new ShimmerBand(this);
}

QSize OrderShimmerWidget::sizeHint() const
{
    // 24 + 10 * 148 + 9 * 10 = 1594; the fixed vertical policy holds the widget to it.
    return {360, 2 * kMargin + kCards * kCardHeight + (kCards - 1) * kSpacing};
}

QRectF OrderShimmerWidget::cardRect(int index) const
{
    return {qreal(kMargin), qreal(kMargin + index * (kCardHeight + kSpacing)), qreal(width() - 2 * kMargin),
            qreal(kCardHeight)};
}

QList<QRectF> OrderShimmerWidget::boxes(int index) const
{
    const QRectF inner = cardRect(index).adjusted(12, 12, -12, -12);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const qreal beside = kSquare + 14;
    const qreal rest = std::max(0.0, inner.width() - beside);
    // The top bar's 12 and a gap of 12; the square then ends at 124, exactly the card's inner
    // height.
    const qreal below = inner.top() + 24;
    return {along(inner, rtl, 0, inner.top(), std::min(inner.width(), 120.0), 12),
            along(inner, rtl, 0, below, kSquare, kSquare),
            along(inner, rtl, beside, below + 18, rest * 0.8, 12),
            along(inner, rtl, beside, below + 46, rest * 0.5, 12)};
}

void OrderShimmerWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    for (int card = 0; card < kCards; ++card) {
        ShimmerBand::paintCard(p, this, cardRect(card), 10);
        const QList<QRectF> parts = boxes(card);
        // Entry 1 is the square, which gets the larger radius.
        for (int i = 0; i < parts.size(); ++i)
            ShimmerBand::fillRect(p, this, parts[i], i == 1 ? 8 : 5);
    }
}

#include "moc_order_shimmer_widget.cpp"
