#include "scene.h"
#include "scene_steps.h"

#include "features/dashboard/dashboard_routes.h"
#include "features/home/screens/home_page_frame.h"
#include "features/shop/widgets/home_shop_sections.h"
#include "features/shop/widgets/top_seller_view.h"

using namespace SceneSteps;
using namespace std::chrono_literals;

namespace {

// The home scrolled so that the top sellers' strip shows under the pinned search box,
// once the strip (built after the home's first screen) has its shops.
QCoro::Task<bool> scrollHomeToSellers(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    const bool onDashboard = co_await untilDashboard(nav);
    if (!onDashboard || !nav)
        co_return false;
    QPointer<HomePageFrame> home = nav->topPage()->findChild<HomePageFrame *>();
    const auto sellersOf = [home]() -> HomeTopSellerSection * {
        return home ? home->findChild<HomeTopSellerSection *>() : nullptr;
    };
    const std::function<bool()> stripShows = [sellersOf] {
        HomeTopSellerSection *sellers = sellersOf();
        return sellers && sellers->isVisible() && sellers->strip()
               && sellers->strip()->state() == TopSellerView::State::loaded;
    };
    const bool shown = co_await until(stripShows, 10s);
    if (!shown || !home)
        co_return false;
    const bool settled = co_await scrollToSettled(home->scrollArea(), sellersOf(),
                                                  HomePageFrame::searchHeaderHeight + 40, 15);
    co_return settled;
}

// Back on the dashboard's home tab: the exit card.
QCoro::Task<bool> askToExit(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    const bool onDashboard = co_await untilDashboard(nav);
    if (!onDashboard || !nav)
        co_return false;
    nav->handleBack();
    const std::function<bool()> cardShows = [nav] { return nav && nav->hasOverlay(); };
    const bool asked = co_await until(cardShows, 5s);
    co_return asked;
}

} // namespace

QList<Scene> dashboardScenes()
{
    return {
        // The dashboard as a returning guest sees it, the home scrolled to the top sellers.
        {.name = QStringLiteral("dashboard"), .route = DashboardRoutes::dashboard, .args = DashBoardArgs{true},
         .steps = {&scrollHomeToSellers}},
        {.name = QStringLiteral("exit"), .route = DashboardRoutes::dashboard, .args = DashBoardArgs{true},
         .steps = {&askToExit}},
    };
}
