#include "scene.h"
#include "scene_steps.h"

#include "app_context.h"
#include "features/brand/brand_routes.h"
#include "features/brand/controllers/brand_controller.h"
#include "features/brand/widgets/brand_list_widget.h"


using namespace SceneSteps;
using namespace std::chrono_literals;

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

// The home's row of brands among the pages of `nav`, when there is one.
BrandListWidget *homeRow(const QPointer<Navigator> &nav)
{
    for (BrandListWidget *list : nav ? nav->findChildren<BrandListWidget *>() : QList<BrandListWidget *>())
        if (list->isHomePage())
            return list;
    return nullptr;
}

// The default home at its brands while their list has not come: the placeholder of
// the home's row.
QCoro::Task<bool> homeBrandsLoading(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    const bool onDashboard = co_await untilDashboard(nav);
    RootContext *context = navigatorKey.currentContext();
    if (!onDashboard || !nav || !context)
        co_return false;
    // Once the home's own load has brought them (it would put them back otherwise).
    QPointer<BrandController> brands = context->read<BrandController>();
    const std::function<bool()> built = [nav, brands] { return homeRow(nav) && brands && !brands->brandList.empty(); };
    const bool shown = co_await until(built, 10s);
    if (!shown || !nav || !brands)
        co_return false;
    QPointer<QWidget> row = homeRow(nav);
    brands->brandList.clear();
    brands->notifyListeners();
    const bool scrolled = co_await scrollPageToSettled(row, 170);
    co_return scrolled;
}

} // namespace

QList<Scene> brandScenes()
{
    return {
        overDashboard("brands", {&brandsAToZ}),
        overDashboard("home-brands-loading", {&homeBrandsLoading}),
    };
}
