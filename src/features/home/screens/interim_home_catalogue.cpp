/*
 * Builds the catalogue widgets that the interim home stacks in its scroll area, and reports when
 * the home has content to show. The section builders are static and keep no state; each returns a
 * new widget without a parent, which the layout it is added to takes over. An instance serves only
 * the reporting: it listens to the banner and product controllers until both have items, then
 * registers the milestone once.
 */
#include "features/home/screens/interim_home_catalogue.h"

#include "app_context.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/title_row_widget.h"
#include "features/banner/controllers/banner_controller.h"
#include "features/banner/widgets/banners_widget.h"
#include "features/banner/widgets/footer_banner_slider_widget.h"
#include "features/banner/widgets/single_banners_widget.h"
#include "features/product/controllers/product_controller.h"
#include "features/product/product_routes.h"
#include "features/product/widgets/home_category_product_widget.h"
#include "features/product/widgets/latest_product_list_widget.h"
#include "features/product/widgets/product_list_widget.h"
#include "features/product/widgets/recommended_product_widget.h"
#include "helper/startup_milestones.h"
#include "localization/language_constrants.h"

#include <QEvent>
#include <QVBoxLayout>

namespace {

// Null when there is no root context or the type is not registered, so callers check the result.
template<typename Controller>
Controller *controller()
{
    RootContext *context = navigatorKey.currentContext();
    return context && sl.isRegistered<Controller>() ? context->read<Controller>() : nullptr;
}

// The first footer banner, which the home shows on its own above the footer carousel.
class FirstFooterBanner final : public QWidget
{
public:
    FirstFooterBanner() : m_banners(controller<BannerController>())
    {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        m_single = new SingleBannersWidget(std::nullopt, std::nullopt, false, this);
        layout->addWidget(m_single);
        if (m_banners)
            connect(m_banners, &ChangeNotifier::changed, this, [this] { redraw(); });
        // The list may have come in before the connection was made, so draw once now.
        redraw();
    }

private:
    // Shows the front of the footer list, or hides the inner widget when the controller or the
    // list is missing or the list is empty. Only the inner widget is hidden; the connection stays,
    // so a list that arrives later brings the banner up.
    void redraw()
    {
        const bool has = m_banners && m_banners->footerBannerList && !m_banners->footerBannerList->empty();
        m_single->setBanner(has ? std::optional<BannerModel>(m_banners->footerBannerList->front()) : std::nullopt);
        m_single->setVisible(has);
    }

    BannerController *m_banners;
    SingleBannersWidget *m_single;
};

} // namespace

// A child of the page, so it goes when the page goes. Both signals lead to the same check because
// the lists can arrive in either order.
InterimHomeCatalogue::InterimHomeCatalogue(QWidget *page) : QObject(page), m_page(page)
{
    if (BannerController *bannerList = controller<BannerController>())
        connect(bannerList, &ChangeNotifier::changed, this, &InterimHomeCatalogue::watchContent);
    if (ProductController *products = controller<ProductController>())
        connect(products, &ChangeNotifier::changed, this, &InterimHomeCatalogue::watchContent);
}

// With 3 main banners but both product lists null or empty this returns early; the product change
// that brings the first item then gets through. Either product list is enough.
void InterimHomeCatalogue::watchContent()
{
    if (m_contentReported || !m_page)
        return;
    BannerController *bannerList = controller<BannerController>();
    ProductController *products = controller<ProductController>();
    if (!bannerList || !products)
        return;
    const bool hasBanners = bannerList->mainBannerList && !bannerList->mainBannerList->empty();
    const bool hasProducts = (products->lProductList && !products->lProductList->empty())
                             || (products->latestProductList && !products->latestProductList->empty());
    if (!hasBanners || !hasProducts)
        return;
    m_contentReported = true;
    StartupMilestones::instance().reachOnFirstPaint(m_page, StartupMilestones::homeContentShown);
    // Asks for a repaint, since the milestone waits for the page to paint.
    m_page->update();
}

QWidget *InterimHomeCatalogue::banners() { return new BannersWidget; }
QWidget *InterimHomeCatalogue::latestProducts() { return new LatestProductListWidget; }
QWidget *InterimHomeCatalogue::categoryBlocks() { return new HomeCategoryProductWidget(true); }
QWidget *InterimHomeCatalogue::dealOfTheDay() { return new RecommendedProductWidget(false); }
QWidget *InterimHomeCatalogue::footerBanners()
{
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(new FirstFooterBanner);
    layout->addWidget(new FooterBannerSliderWidget);
    return box;
}

QWidget *InterimHomeCatalogue::mostSearchingRow()
{
    auto *holder = new QWidget;
    holder->setObjectName(QStringLiteral("mostSearchingRow"));
    auto *layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    // The row lives inside the holder, so the holder outlives every tap.
    const auto open = [holder] {
        // Looked up at tap time: while the row is being built the holder has no parent, so it
        // belongs to no page yet. Without a navigator the tap does nothing.
        if (Navigator *navigator = StartRoutes::navigatorFor(holder))
            navigator->pushNamed(ProductRoutes::mostSearchingProductList);
    };
    layout->addWidget(new TitleRowWidget({.title = getTranslated("your_most_searching"), .onTap = open}, holder));
    return holder;
}

// InterimHomePage calls this before it sets its content into the area, so scrollArea does not hold
// the list yet when the list is built.
QWidget *InterimHomeCatalogue::newArrivals(QAbstractScrollArea *scrollArea)
{
    return new ProductListWidget(false, ProductType::newArrival, scrollArea);
}
