/*
 * Paints the loading placeholder from constants alone, so it needs no cart data. One paint pass
 * lays each tile's shapes out from that tile's top edge, through a helper that mirrors them, and
 * ShimmerBand's static functions fill them for this widget.
 */
#include "features/cart/widgets/cart_page_shimmer_widget.h"

#include "common/basewidget/shimmer_band.h"

#include <QPainter>
#include <algorithm>

namespace {
constexpr int kTileHeight = 96;
constexpr int kGap = 10;
constexpr int kMargin = 12;
} // namespace

CartPageShimmerWidget::CartPageShimmerWidget(QWidget *parent) : QWidget(parent), m_band(new ShimmerBand(this))
{
    setObjectName(QStringLiteral("CartPageShimmerWidget"));
}

// 10 tiles of 96 with a gap of 10 after each, plus two margins of 12, make 1084 pixels.
QSize CartPageShimmerWidget::sizeHint() const { return {360, 2 * kMargin + kTiles * (kTileHeight + kGap)}; }

void CartPageShimmerWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const int w = width() - 2 * kMargin;
    // Drawn in start-to-end terms, mirrored for a right-to-left page.
    const auto place = [&](qreal x, qreal y, qreal boxWidth, qreal boxHeight) {
        // At a width of 360, w is 336: the picture box (x 12, width 70) starts at 24, or at 266
        // when mirrored.
        return QRectF(rtl ? kMargin + w - x - boxWidth : kMargin + x, y, boxWidth, boxHeight);
    };
    for (int i = 0; i < kTiles; ++i) {
        const qreal top = kMargin + i * (kTileHeight + kGap);
        ShimmerBand::paintCard(p, this, place(0, top, w, kTileHeight), 10, false);
        ShimmerBand::fillRect(p, this, place(12, top + 13, 70, 70), 8);
        // At that width the bars get 194 pixels and end 12 short of the circle; the floor of 40
        // keeps them drawable on a narrow page.
        const qreal textWidth = std::max(40, w - 12 - 70 - 12 - 48);
        ShimmerBand::fillRect(p, this, place(94, top + 16, textWidth, 14));
        ShimmerBand::fillRect(p, this, place(94, top + 40, textWidth * 0.6, 12));
        ShimmerBand::fillRect(p, this, place(94, top + 62, textWidth * 0.4, 12));
        ShimmerBand::fillEllipse(p, this, place(w - 36, top + (kTileHeight - 24) / 2.0, 24, 24));
    }
}

#include "moc_cart_page_shimmer_widget.cpp"
