/*
 * Shows the featured deals held by the run's FeaturedDealController, as a carousel on the home or
 * as a grid on their own screen. The constructor picks the mode, gives the base class its set-up
 * and asks for a first redraw; the overrides then supply the list, build the cards and mark the
 * centre one. A carousel move is written to the controller's selected index, which makeCard reads
 * back when it builds a card.
 */
#include "features/deal/widgets/featured_deals_list_widget.h"

#include "app_context.h"
#include "common/basewidget/carousel_widget.h"
#include "features/deal/controllers/featured_deal_controller.h"
#include "features/product/product_routes.h"
#include "common/shimmer/find_what_you_need_shimmer.h"
#include "helper/responsive_helper.h"


namespace {
constexpr qreal kPageFraction = 0.86;
// Width to height of the carousel (and so, about, of a card) on phone and tablet widths.
constexpr qreal kCardAspect = 2.5;
constexpr int kDesktopCardWidth = 440;

FeaturedDealController *featuredDeals() { return navigatorKey.currentContext()->read<FeaturedDealController>(); }
} // namespace

// The base is constructed before m_controller is initialised, so featuredDeals() is called once
// for each. redraw() comes last, after the set-up, and from this constructor's body virtual calls
// already reach the overrides below.
FeaturedDealsListWidget::FeaturedDealsListWidget(bool isHomePage, QWidget *parent)
    : DealProductsView(featuredDeals(), isHomePage, parent), m_controller(featuredDeals())
{
    setObjectName(QStringLiteral("FeaturedDealsListWidget"));
    if (isHomePage) {
        m_shimmer = new FindWhatYouNeedShimmer(this);
        CarouselOptions options;
        options.aspectRatio = kCardAspect;
        options.viewportFraction = kPageFraction;
        options.initialPage = 0;
        options.enableInfiniteScroll = true;
        options.enlargeCenterPage = true;
        options.enlargeFactor = 0.2;
        options.autoPlay = true;
        options.autoPlayInterval = std::chrono::milliseconds(4000);
        options.autoPlayAnimationDuration = std::chrono::milliseconds(800);
        setUpHome(m_shimmer, options);
    } else {
        setUpScreen(columnsFor(this), nullptr);
    }
    redraw();
}

int FeaturedDealsListWidget::columnsFor(const QWidget *context)
{
    return ResponsiveHelper::isTab(context) ? 3 : 2;
}

const std::vector<Product> *FeaturedDealsListWidget::products() const
{
    const std::optional<std::vector<Product>> &list = m_controller->featuredDealProductList;
    // Null means no list is held yet, which differs from a pointer to an empty list. The pointer
    // leads into the controller's own optional, so it must not be kept across a change of that
    // list.
    return list ? &*list : nullptr;
}

QWidget *FeaturedDealsListWidget::makeCard(const Product &product, int index) const
{
    return ProductViews::featuredDealCard(product, m_controller->featuredDealSelectedIndex == index);
}

void FeaturedDealsListWidget::decorateCard(QWidget *card, bool isCentre) const
{
    ProductViews::setFeaturedDealCardCurrent(card, isCentre);
}

void FeaturedDealsListWidget::carouselMoved(int index) { m_controller->changeSelectedIndex(index); }

void FeaturedDealsListWidget::fitToWidth()
{
    if (!isHome())
        return;
    sizeCarousel();
    fitHeight();
}

void FeaturedDealsListWidget::fitHeight()
{
    // The stack is as high as the highest of its views: the placeholder keeps its own
    // shape, and nothing takes no room.
    const QWidget *shown = shownView();
    // QWIDGETSIZE_MAX is Qt's value for no limit, so showing the carousel lifts a limit set
    // earlier for the placeholder or the empty view.
    int limit = QWIDGETSIZE_MAX;
    if (shown == nothing())
        limit = 0;
    else if (shown == m_shimmer && width() > 0)
        limit = m_shimmer->heightForWidth(width());
    if (maximumHeight() != limit)
        setMaximumHeight(limit);
}

void FeaturedDealsListWidget::sizeCarousel()
{
    // On a desktop window a card keeps about a phone card's size; elsewhere the
    // carousel's height follows its width.
    const CarouselOptions &options = carousel()->options();
    std::optional<int> height;
    qreal fraction = kPageFraction;
    if (ResponsiveHelper::isDesktop(this) && width() > 0) {
        // At a width of 1200 the fraction is 440 / 1200, about 0.37, so nearly three cards fit; at
        // 500 it would be 0.88 and is held at 0.86. The height is 440 / 2.5 = 176 in both cases.
        fraction = std::min(kPageFraction, qreal(kDesktopCardWidth) / width());
        height = int(kDesktopCardWidth / kCardAspect);
    }
    if (options.height != height || !qFuzzyCompare(options.viewportFraction, fraction))
        carousel()->setSize(height, fraction);
}

#include "moc_featured_deals_list_widget.cpp"
