/*
 * Works out each placeholder card's geometry from the widget's current width and paints it
 * directly, with no child widgets for the bars and squares. paintEvent takes a card's frame from
 * cardRect and its parts from boxes, and hands both to ShimmerBand for drawing.
 */
#include "features/home/shimmers/order_again_shimmer.h"

#include "common/basewidget/shimmer_band.h"
#include "common/shimmer/shimmer_parts.h"

#include <QPainter>

using ShimmerParts::along;

OrderAgainShimmerShimmer::OrderAgainShimmerShimmer(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("OrderAgainShimmerShimmer"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_band = new ShimmerBand(this);
}

QSize OrderAgainShimmerShimmer::sizeHint() const
{
    // Two cards of 170 and one gap of 10 make 350, and 6 more give 356; the second card spans 181
    // to 351.
    return {360, kCards * kCardHeight + (kCards - 1) * kSpacing + 6};
}

QRectF OrderAgainShimmerShimmer::cardRect(int index) const
{
    return {1, qreal(1 + index * (kCardHeight + kSpacing)), qreal(width() - 2), qreal(kCardHeight)};
}

QList<QRectF> OrderAgainShimmerShimmer::boxes(int index) const
{
    const QRectF inner = cardRect(index).adjusted(14, 14, -14, -14);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    qreal y = inner.top();
    QList<QRectF> boxes;
    boxes << along(inner, rtl, 0, y, inner.width() * 0.55, 12);
    boxes << along(inner, rtl, 0, y += 20, inner.width() * 0.35, 10);
    y += 20;
    for (int i = 0; i < 3; ++i)
        boxes << along(inner, rtl, i * (kSquare + 10), y, kSquare, kSquare);
    y += kSquare + 14;
    // The two bars stand at the start, the button at the end of the last row.
    boxes << along(inner, rtl, 0, y, std::max(0.0, inner.width() - 90 - 40) * 0.7, 10);
    boxes << along(inner, rtl, 0, y + 18, std::max(0.0, inner.width() - 90 - 40) * 0.45, 10);
    boxes << along(inner, rtl, inner.width() - 90, y + 2, 90, 30);
    return boxes;
}

void OrderAgainShimmerShimmer::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    for (int card = 0; card < kCards; ++card) {
        ShimmerBand::paintCard(p, this, cardRect(card), 10);
        const QList<QRectF> parts = boxes(card);
        // The position in the list picks the corner radius: 8 for the squares at 2 to 4, 6 for the
        // button at 7, 5 for the bars. A change of order in boxes() must be followed here.
        for (int i = 0; i < parts.size(); ++i)
            ShimmerBand::fillRect(p, this, parts[i], i >= 2 && i <= 4 ? 8 : (i == 7 ? 6 : 5));
    }
}

#include "moc_order_again_shimmer.cpp"
