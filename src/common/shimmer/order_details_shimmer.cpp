/*
 * Paints a fixed stack of blocks whose widths follow the widget while their heights stay constant.
 * boxes() walks down the page with a running `y`, and paintEvent() fills what it returns.
 */
#include "common/shimmer/order_details_shimmer.h"

#include "common/basewidget/shimmer_band.h"
#include "common/shimmer/shimmer_parts.h"

#include <QPainter>

using ShimmerParts::along;

namespace {
constexpr qreal kMargin = 16;
constexpr qreal kGap = 14;
constexpr qreal kSquare = 100;
// Comes to 32 + 30 + 300 + 100 + 64 + 40 + 126 = 692. It is also the minimum height, so it must
// grow with boxes().
constexpr int kContentHeight = int(2 * kMargin + 30 + 300 + kSquare + 4 * 16 + 40 + 9 * kGap);
} // namespace

OrderDetailsShimmer::OrderDetailsShimmer(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("OrderDetailsShimmer"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_band = new ShimmerBand(this);
}

QSize OrderDetailsShimmer::sizeHint() const { return {360, kContentHeight}; }

QList<QRectF> OrderDetailsShimmer::boxes() const
{
    const QRectF area = QRectF(rect()).adjusted(kMargin, kMargin, -kMargin, -kMargin);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const qreal w = area.width();
    qreal y = area.top();
    QList<QRectF> boxes;
    boxes << along(area, rtl, 0, y, w, 30);
    // `y` is moved on before it is used, so the block starts at 16 + 44 = 60.
    boxes << along(area, rtl, 0, y += 30 + kGap, w, 300);
    y += 300 + kGap;
    boxes << along(area, rtl, 0, y, kSquare, kSquare);
    const qreal beside = std::max(0.0, w - kSquare - kGap);
    // The bars start 10, 42 and 74 below the square's top and shorten to 100, 80 and 60 % of
    // `beside`: at 360 wide, 214, 171.2 and 128.4.
    for (int i = 0; i < 3; ++i)
        boxes << along(area, rtl, kSquare + kGap, y + 10 + i * 32, beside * (1.0 - 0.2 * i), 14);
    y += kSquare + kGap;
    for (int i = 0; i < 5; ++i) {
        const qreal height = i == 4 ? 40 : 16;
        boxes << along(area, rtl, 0, y, w, height);
        y += height + kGap;
    }
    return boxes;
}

void OrderDetailsShimmer::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    for (const QRectF &box : boxes())
        ShimmerBand::fillRect(p, this, box, 6);
}

#include "moc_order_details_shimmer.cpp"
