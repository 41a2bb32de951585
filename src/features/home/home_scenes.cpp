#include "scene_steps.h"
#include "scenes.h"

#include "app_context.h"
#include "features/dashboard/dashboard_routes.h"
#include "features/home/shimmers/order_again_shimmer.h"
#include "features/home/widgets/aster_theme/find_what_you_need_shimmer.h"
#include "features/home/widgets/aster_theme/find_what_you_need_widget.h"
#include "features/home/widgets/fashion_theme/most_demanded_product_widget.h"
#include "features/home/widgets/fashion_theme/shop_again_from_your_recent_store_list_widget.h"
#include "features/home/widgets/featured_product_widget.h"
#include "features/home/widgets/home_placeholder_gallery.h"
#include "features/home/widgets/just_for_you/just_for_you_widget.h"
#include "features/product/controllers/product_controller.h"
#include "features/product/controllers/seller_product_controller.h"

using namespace SceneSteps;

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

} // namespace

QList<Scene> homeScenes()
{
    return {
        filledHome("home-default", "default"),
        filledHome("home-aster", "theme_aster"),
        filledHome("home-fashion", "theme_fashion"),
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
