#include "scene.h"
#include "scene_steps.h"

#include "app_context.h"
#include "features/brand/brand_routes.h"
#include "features/brand/controllers/brand_controller.h"

using namespace SceneSteps;

namespace {

// Over the dashboard, all brands sorted A to Z once the first page shows.
QCoro::Task<bool> brandsAToZ(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    const bool onDashboard = co_await untilDashboard(nav);
    RootContext *context = navigatorKey.currentContext();
    if (!onDashboard || !nav || !context)
        co_return false;
    nav->pushNamed(BrandRoutes::brands);
    // The whole first page (a cached one is replaced by the network's), then the sort.
    QPointer<BrandController> brands = context->read<BrandController>();
    co_await brands->getBrandList(false);
    if (!brands || brands->brandList.empty())
        co_return false;
    brands->sortBrandLis(BrandController::alphabeticallyAz);
    co_return true;
}

} // namespace

QList<Scene> brandScenes()
{
    return {
        overDashboard("brands", {&brandsAToZ}),
    };
}
