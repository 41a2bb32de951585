/*
 * Paints the loading placeholder of the product page, with its blocks placed under a picture area
 * measured by ProductImageWidget::pagerHeight(), so the two keep the same height. The ShimmerBand
 * made in the constructor belongs to the widget.
 */
#include "features/product_details/widgets/product_details_shimmer.h"

#include "common/basewidget/shimmer_band.h"
#include "features/product_details/widgets/product_image_widget.h"

#include <QPainter>
#include <QPainterPath>

ProductDetailsShimmer::ProductDetailsShimmer(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("productDetailsShimmer"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_band = new ShimmerBand(this);
}

int ProductDetailsShimmer::heightForWidth(int width) const
{
    // The last bar ends 238 below the picture (226 plus its height of 12), which leaves 22 free.
    return ProductImageWidget::pagerHeight(width) + 260;
}

void ProductDetailsShimmer::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const int w = width();
    const int picture = ProductImageWidget::pagerHeight(w);
    ShimmerBand::fillRect(painter, this, QRectF(0, 0, w, picture), 0);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // Bars keep 16 from the reading edge: at width 400 a bar of 120 starts at 16, or at 264 from
    // right to left.
    const auto bar = [&](int y, int length, int height) {
        const int x = rtl ? w - 16 - length : 16;
        ShimmerBand::fillRect(painter, this, QRectF(x, y, length, height), 4);
    };
    int y = picture + 20;
    bar(y, int(w * 0.7), 18);
    bar(y += 30, int(w * 0.4), 18);
    bar(y += 30, 120, 14);
    bar(y += 34, int(w * 0.45), 30);
    for (int i = 0; i < 4; ++i)
        bar(y += (i == 0 ? 46 : 22), w - 32 - (i % 2) * 60, 12);
}

#include "moc_product_details_shimmer.cpp"
