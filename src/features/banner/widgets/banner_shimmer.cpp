/*
 * Builds a placeholder of two rounded shimmer cards in a carousel that does not turn, at a fixed
 * height its owner can read.
 */
#include "features/banner/widgets/banner_shimmer.h"

#include "common/basewidget/carousel_widget.h"
#include "common/basewidget/shimmer_widget.h"

#include <QVBoxLayout>

BannerShimmer::BannerShimmer(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("BannerShimmer"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 16, 0, 16);
    CarouselOptions options;
    options.height = 100;
    options.viewportFraction = 0.8;
    options.enlargeCenterPage = true;
    options.enlargeFactor = 0.1;
    options.autoPlay = false;
    m_carousel = new CarouselWidget(options, this);
    m_carousel->setPages(2, [](int) -> QWidget * {
        auto *card = new ShimmerWidget;
        card->setCornerRadius(10);
        return card;
    });
    layout->addWidget(m_carousel);
    // The carousel's 100 plus the 16 above and 16 below make 132; BannerSlider adds its gap to
    // this height while no list is loaded.
    setFixedHeight(100 + 32);
}

#include "moc_banner_shimmer.cpp"
