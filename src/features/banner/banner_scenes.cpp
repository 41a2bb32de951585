/*
 * Drives the application to the offers page for a scene: it waits for the dashboard, opens the
 * page, loads the products and reports whether they arrived.
 */
#include "scene.h"
#include "scene_steps.h"

#include "app_context.h"
#include "features/banner/banner_routes.h"
#include "features/product/controllers/product_controller.h"

using namespace SceneSteps;

namespace {

// Over the dashboard, the discounted products once their first page is in.
QCoro::Task<bool> openOffers(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    const bool onDashboard = co_await untilDashboard(nav);
    RootContext *context = navigatorKey.currentContext();
    if (!onDashboard || !nav || !context)
        co_return false;
    // The controller may be destroyed while the load is awaited, so it is held weakly and tested
    // again before its result is read.
    QPointer<ProductController> products = context->read<ProductController>();
    nav->pushNamed(BannerRoutes::offerProductList);
    co_await products->getDiscountedProductList(1);
    co_return products && products->discountedProductModel;
}

} // namespace

QList<Scene> bannerScenes()
{
    return {
        overDashboard("offers", {&openOffers}),
    };
}
