/*
 * Fills itself edge to edge with one carousel and hands it a factory that makes a new card
 * placeholder for each page it is asked for.
 */
#include "common/product/slider_product_shimmer_widget.h"

#include "common/basewidget/carousel_widget.h"
#include "common/product/product_shimmer_item_widget.h"
#include "helper/responsive_helper.h"

#include <QVBoxLayout>

namespace {
// Asked once, while the carousel is being made; nothing here picks the fraction again after a
// resize.
qreal fractionFor(const QWidget *widget) { return ResponsiveHelper::isTab(widget) ? 0.5 : 0.65; }
} // namespace

SliderProductShimmerWidget::SliderProductShimmerWidget(QWidget *parent)
    : QWidget(parent),
      m_carousel(new CarouselWidget({.height = 300,
                                     .viewportFraction = fractionFor(this),
                                     .enableInfiniteScroll = true,
                                     .enlargeCenterPage = true,
                                     .autoPlay = false}))
{
    setObjectName(QStringLiteral("sliderProductShimmer"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The carousel was made without a parent; adding it to the layout makes this widget its owner.
    layout->addWidget(m_carousel);
    m_carousel->setPages(kPages, [](int) { return new ProductShimmerItemWidget; }, QStringLiteral("shimmer"));
}

#include "moc_slider_product_shimmer_widget.cpp"
