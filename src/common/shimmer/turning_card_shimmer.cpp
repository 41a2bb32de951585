/*
 * Sets up an endless, self-turning carousel from the shape a derived class hands in, and fits it
 * to the widget. The height asked for a width and the placing on each resize use the same page
 * fraction and desktop card width; if they differed, the pages would lose their shape.
 */
#include "common/shimmer/turning_card_shimmer.h"

#include "common/basewidget/carousel_widget.h"
#include "common/basewidget/shimmer_band.h"
#include "common/shimmer/shimmer_parts.h"

TurningCardShimmer::TurningCardShimmer(const QString &name, Shape shape, const std::function<QWidget *()> &makeCard,
                                       std::chrono::milliseconds autoPlayInterval, QWidget *parent)
    : QWidget(parent), m_shape(shape)
{
    setObjectName(name);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    m_band = new ShimmerBand(this);
    CarouselOptions options;
    options.aspectRatio = shape.aspectRatio;
    options.viewportFraction = shape.pageFraction;
    options.enableInfiniteScroll = true;
    options.enlargeCenterPage = true;
    options.enlargeFactor = 0.1;
    options.autoPlay = true;
    options.autoPlayInterval = autoPlayInterval;
    options.autoPlayAnimationDuration = std::chrono::milliseconds(800);
    m_carousel = new CarouselWidget(options, this);
    // The factory is copied into the callback, since the parameter is a reference that may end
    // with the constructor's call. The page's index is ignored: all pages are alike.
    m_carousel->setPages(shape.cards, [makeCard](int) { return makeCard(); }, QStringLiteral("shimmer"));
}

int TurningCardShimmer::heightForWidth(int width) const
{
    return ShimmerParts::carouselHeight(this, width, m_shape.pageFraction, m_shape.aspectRatio,
                                        m_shape.desktopCardWidth);
}

// The fraction set in the constructor is only a start; each resize works out the share anew, as it
// depends on the width once a page is capped.
void TurningCardShimmer::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // On a desktop window the cards would grow to a poster's size: there a card keeps a
    // phone card's width and shape.
    ShimmerParts::placeCarousel(m_carousel, this, 0, m_shape.pageFraction, m_shape.desktopCardWidth);
}

#include "moc_turning_card_shimmer.cpp"
