#include "features/product_details/widgets/product_details_shimmer.h"

#include "features/product_details/widgets/product_image_widget.h"

#include <QPainter>
#include <QPainterPath>

ProductDetailsShimmer::ProductDetailsShimmer(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("productDetailsShimmer"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

int ProductDetailsShimmer::heightForWidth(int width) const
{
    return ProductImageWidget::pagerHeight(width) + 260;
}

void ProductDetailsShimmer::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(128, 128, 128, 45));
    const int w = width();
    const int picture = ProductImageWidget::pagerHeight(w);
    painter.drawRect(QRect(0, 0, w, picture));
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const auto bar = [&](int y, int length, int height) {
        const int x = rtl ? w - 16 - length : 16;
        painter.drawRoundedRect(QRect(x, y, length, height), 4, 4);
    };
    int y = picture + 20;
    bar(y, int(w * 0.7), 18);
    bar(y += 30, int(w * 0.4), 18);
    bar(y += 30, 120, 14);
    bar(y += 34, int(w * 0.45), 30);
    for (int i = 0; i < 4; ++i)
        bar(y += (i == 0 ? 46 : 22), w - 32 - (i % 2) * 60, 12);
}
