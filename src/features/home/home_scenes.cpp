#include "scene.h"
#include "scene_steps.h"

#include "app_context.h"
#include "features/clearance_sale/widgets/clearance_sale_list_widget.h"
#include "features/dashboard/dashboard_routes.h"
#include "features/dashboard/screens/dashboard_screen.h"
#include "features/deal/widgets/flash_deals_list_widget.h"
#include "features/home/shimmers/order_again_shimmer.h"
#include "common/shimmer/find_what_you_need_shimmer.h"
#include "features/home/widgets/aster_theme/find_what_you_need_widget.h"
#include "features/home/widgets/aster_theme/order_again_list_view_widget.h"
#include "features/order/controllers/order_controller.h"
#include "features/home/widgets/fashion_theme/most_demanded_product_widget.h"
#include "features/home/widgets/fashion_theme/shop_again_from_your_recent_store_list_widget.h"
#include "features/home/widgets/featured_product_widget.h"
#include "features/home/widgets/home_placeholder_gallery.h"
#include "features/home/screens/home_page_frame.h"
#include "features/home/widgets/just_for_you/just_for_you_widget.h"
#include "features/product/controllers/product_controller.h"
#include "features/product/controllers/seller_product_controller.h"

using namespace SceneSteps;
using namespace std::chrono_literals;

namespace {

// The widget gallery with the home's loading placeholders after its own sections.
QCoro::Task<bool> showHomePlaceholdersInGallery(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    const bool shown = co_await untilGallery(nav);
    WidgetGallery *gallery = topPageAs<WidgetGallery>(nav);
    if (!shown || !gallery)
        co_return false;
    HomePlaceholderGallery::addSections(gallery);
    co_return true;
}

// The gallery with the home sections of the Aster and Fashion layouts after its own,
// filled from the sample shop: find what you need (at the Aster home's height), just
// for you, the most-demanded product, shop again (at the Fashion home's height) and the
// featured products.
QCoro::Task<bool> showHomeSectionsInGallery(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    const bool shown = co_await untilGallery(nav);
    RootContext *context = navigatorKey.currentContext();
    if (!shown || !context)
        co_return false;
    QPointer<ProductController> products = context->read<ProductController>();
    QPointer<SellerProductController> sellers = context->read<SellerProductController>();
    co_await products->findWhatYouNeed();
    if (!products)
        co_return false;
    co_await products->getJustForYouProduct();
    if (!products)
        co_return false;
    co_await products->getMostDemandedProduct();
    if (!products)
        co_return false;
    co_await products->getFeaturedProductList(QStringLiteral("1"), true);
    if (!products || !sellers)
        co_return false;
    co_await sellers->getShopAgainFromRecentStore();
    WidgetGallery *gallery = topPageAs<WidgetGallery>(nav);
    if (!gallery || !products || !sellers)
        co_return false;
    gallery->addSection(QStringLiteral("FindWhatYouNeedView"), new FindWhatYouNeedView(150));
    gallery->addSection(QStringLiteral("JustForYouView"),
                        new JustForYouView(products->justForYouProductList.value_or(std::vector<Product>())));
    gallery->addSection(QStringLiteral("MostDemandedProductView"), new MostDemandedProductView);
    auto *shopAgain = new ShopAgainFromYourRecentStore;
    shopAgain->setFixedHeight(160);
    gallery->addSection(QStringLiteral("ShopAgainFromYourRecentStore"), shopAgain);
    gallery->addSection(QStringLiteral("FeaturedProductWidget"), new FeaturedProductWidget);
    co_return true;
}

// The home filled in the layout the sample shop's theme picks, for a signed-in customer.
Scene filledHome(const char *name, const char *theme)
{
    return {.name = QString::fromLatin1(name), .route = DashboardRoutes::dashboard, .args = DashBoardArgs{true},
            .signedIn = true, .shopOptions = {QStringLiteral("--theme"), QString::fromLatin1(theme)}};
}

// The home of `theme` scrolled by `steps`, for a signed-in customer.
Scene filledHomeAt(const char *name, const char *theme, QList<Scene::Step> steps)
{
    Scene scene = filledHome(name, theme);
    scene.steps = std::move(steps);
    return scene;
}

// The dashboard's home once all of its sections are built; null when it never is.
QCoro::Task<HomePageFrame *> builtHome(QPointer<Navigator> nav)
{
    const std::function<bool()> built = [nav] {
        auto *dashboard = topPageAs<DashBoardScreen>(nav);
        auto *home = dashboard ? qobject_cast<HomePageFrame *>(dashboard->tabScreen(0)) : nullptr;
        return home && home->laterSectionsWaiting() == 0;
    };
    const bool ready = co_await until(built, 10s);
    auto *dashboard = topPageAs<DashBoardScreen>(nav);
    co_return ready && dashboard ? qobject_cast<HomePageFrame *>(dashboard->tabScreen(0)) : nullptr;
}

// The home scrolled down to the section that holds what `find` finds in it (shown, with
// items), the section's top a little under the home's pinned header.
QCoro::Task<bool> scrollHomeToFound(Navigator *navigator, std::function<QWidget *(QWidget *)> find)
{
    QPointer<Navigator> nav(navigator);
    QPointer<HomePageFrame> home = co_await builtHome(nav);
    if (!home)
        co_return false;
    const std::function<bool()> shows = [home, find] {
        QWidget *section = home ? find(home) : nullptr;
        return section && section->isVisibleTo(home) && section->height() > 0;
    };
    const bool shown = co_await until(shows, 10s);
    if (!shown || !home)
        co_return false;
    // From the block that holds it (its title with it).
    const bool settled = co_await scrollPageToSettled(QPointer<QWidget>(find(home)), 170);
    co_return settled;
}

template<typename Section>
QCoro::Task<bool> scrollHomeTo(Navigator *navigator)
{
    return scrollHomeToFound(navigator, [](QWidget *home) -> QWidget * { return home->findChild<Section *>(); });
}

// The same for a section of another feature, found by its name.
template<const char *name>
QCoro::Task<bool> scrollHomeToNamed(Navigator *navigator)
{
    return scrollHomeToFound(navigator, [](QWidget *home) { return home->findChild<QWidget *>(QLatin1String(name)); });
}

constexpr char sellersSection[] = "HomeTopSellerSection";
constexpr char dealSection[] = "RecommendedProductWidget";

// The order-again page, as the customer's next home load asks for it (the scene signs
// in after the start-up's load, which asked as a guest).
QCoro::Task<bool> loadOrderAgain(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    const bool onDashboard = co_await untilDashboard(nav);
    QPointer<OrderController> orders(runController<OrderController>());
    if (!onDashboard || !orders)
        co_return false;
    co_await orders->getOrderList(1, QStringLiteral("delivered"), OrderController::reorderKind);
    co_return orders && orders->reorderModel && orders->reorderModel->hasOrders();
}

} // namespace

QList<Scene> homeScenes()
{
    return {
        filledHome("home-default", "default"),
        filledHome("home-aster", "theme_aster"),
        // The Aster home at its order-again panel: the customer's two newest delivered
        // orders, one of seven lines.
        [] {
            Scene scene = filledHome("home-aster-order-again", "theme_aster");
            scene.steps = {&loadOrderAgain, &scrollHomeTo<OrderAgainView>};
            return scene;
        }(),
        filledHome("home-fashion", "theme_fashion"),
        // Each layout further down, for a signed-in customer: at its sellers' strip, and
        // at its deal of the day with the latest products under it.
        filledHomeAt("home-default-sellers", "default", {&scrollHomeToNamed<sellersSection>}),
        filledHomeAt("home-default-deal", "default", {&scrollHomeToNamed<dealSection>}),
        filledHomeAt("home-aster-sellers", "theme_aster", {&scrollHomeToNamed<sellersSection>}),
        filledHomeAt("home-aster-deal", "theme_aster", {&scrollHomeToNamed<dealSection>}),
        filledHomeAt("home-fashion-sellers", "theme_fashion", {&scrollHomeToNamed<sellersSection>}),
        filledHomeAt("home-fashion-deal", "theme_fashion", {&scrollHomeToNamed<dealSection>}),
        filledHomeAt("home-fashion-most-demanded", "theme_fashion", {&scrollHomeTo<MostDemandedProductView>}),
        // The default home further down: the flash deal's bar and products, and the
        // clearance sale's carousel.
        overDashboard("home-flash-deal", {&scrollHomeTo<FlashDealsListWidget>}),
        overDashboard("home-clearance", {&scrollHomeTo<ClearanceListWidget>}),
        // The gallery with the home's loading placeholders: at the first of them, and at
        // the order and wallet ones.
        inGallery("gallery-placeholders",
                  {&showHomePlaceholdersInGallery, &scrollGalleryToSettled<FindWhatYouNeedShimmer>}),
        inGallery("gallery-placeholders-lists",
                  {&showHomePlaceholdersInGallery, &scrollGalleryToSettled<OrderAgainShimmerShimmer>}),
        // The Aster and Fashion layouts' sections, at their first and at the Fashion ones.
        inGallery("gallery-sections", {&showHomeSectionsInGallery, &scrollGalleryTo<FindWhatYouNeedView>}),
        inGallery("gallery-sections-end", {&showHomeSectionsInGallery, &scrollGalleryTo<MostDemandedProductView>}),
    };
}
