#include "scene.h"
#include "scene_steps.h"

#include "app_context.h"
#include "features/deal/controllers/featured_deal_controller.h"
#include "features/deal/controllers/flash_deal_controller.h"
#include "features/deal/deal_routes.h"
#include "features/deal/widgets/home_deal_sections.h"

using namespace SceneSteps;
using namespace std::chrono_literals;

namespace {

// Over the dashboard, the flash deal's screen once the deal and its products are in.
QCoro::Task<bool> openFlashDeal(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    const bool onDashboard = co_await untilDashboard(nav);
    RootContext *context = navigatorKey.currentContext();
    if (!onDashboard || !nav || !context)
        co_return false;
    QPointer<FlashDealController> deal = context->read<FlashDealController>();
    co_await deal->getFlashDealList();
    if (!deal || !nav || deal->flashDealList.empty())
        co_return false;
    nav->pushNamed(DealRoutes::flashDeal);
    co_return true;
}

// Over the dashboard, every featured deal once they are in.
QCoro::Task<bool> openFeaturedDeals(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    const bool onDashboard = co_await untilDashboard(nav);
    RootContext *context = navigatorKey.currentContext();
    if (!onDashboard || !nav || !context)
        co_return false;
    QPointer<FeaturedDealController> deals = context->read<FeaturedDealController>();
    co_await deals->getFeaturedDealList();
    if (!deals || !nav || !deals->featuredDealProductList || deals->featuredDealProductList->empty())
        co_return false;
    nav->pushNamed(DealRoutes::featuredDeal);
    co_return true;
}

// The home at its featured deals while their list has not come: the placeholder.
QCoro::Task<bool> homeFeaturedDealsLoading(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    const bool onDashboard = co_await untilDashboard(nav);
    RootContext *context = navigatorKey.currentContext();
    if (!onDashboard || !nav || !context)
        co_return false;
    // Once the home's own load has brought them (it would put them back otherwise).
    QPointer<FeaturedDealController> deals = context->read<FeaturedDealController>();
    const std::function<bool()> built = [nav, deals] {
        return nav && nav->findChild<HomeFeaturedDealSection *>() && deals && deals->featuredDealProductList;
    };
    const bool shown = co_await until(built, 10s);
    if (!shown || !nav || !deals)
        co_return false;
    QPointer<QWidget> section = nav->findChild<HomeFeaturedDealSection *>();
    deals->featuredDealProductList.reset();
    deals->notifyListeners();
    const bool scrolled = co_await scrollPageToSettled(section, 170);
    co_return scrolled;
}

} // namespace

QList<Scene> dealScenes()
{
    return {
        overDashboard("flash-deal", {&openFlashDeal}),
        overDashboard("featured-deals", {&openFeaturedDeals}),
        overDashboard("home-featured-deals-loading", {&homeFeaturedDealsLoading}),
    };
}
