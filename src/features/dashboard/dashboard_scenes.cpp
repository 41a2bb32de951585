#include "scene.h"
#include "scene_steps.h"

#include "common/basewidget/pull_to_refresh.h"
#include "features/dashboard/dashboard_routes.h"
#include "features/dashboard/screens/dashboard_screen.h"
#include "features/dashboard/widgets/qorvel_desktop_navigation.h"
#include "features/dashboard/widgets/qorvel_navigation_bar.h"
#include "features/home/screens/home_page_frame.h"
#include "features/shop/widgets/home_shop_sections.h"
#include "features/shop/widgets/top_seller_view.h"

#include <QKeySequence>
#include <QShortcut>
#include <QTimer>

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

// A shopper who never stops: every few seconds the next tab's button is clicked, and a
// moment later the tab is refreshed as F5 would (its page's refresh key fired). It goes
// on, tab after tab, as long as the dashboard lives; the scene itself ends at once. A
// long run of it shows whether what the tabs make and load is given back.
constexpr auto kTabEvery = 3s;
constexpr auto kRefreshAfter = 1200ms;

void pressRefreshKey(QWidget *page)
{
    if (!page)
        return;
    for (QShortcut *key : page->findChildren<QShortcut *>()) {
        auto *owner = qobject_cast<QWidget *>(key->parent());
        if (key->isEnabled() && key->key() == QKeySequence(QKeySequence::Refresh) && owner && owner->isVisible()) {
            Q_EMIT key->activated();
            return;
        }
    }
}

QCoro::Task<bool> cycleTabsForever(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    const bool onDashboard = co_await untilDashboard(nav);
    QPointer<DashBoardScreen> dashboard = onDashboard ? topPageAs<DashBoardScreen>(nav) : nullptr;
    if (!dashboard)
        co_return false;
    auto *next = new QTimer(dashboard);
    next->setInterval(kTabEvery);
    QObject::connect(next, &QTimer::timeout, dashboard, [dashboard = dashboard.data()] {
        const NavigationBarBase *bar = dashboard->isDesktopLayout()
                                           ? static_cast<NavigationBarBase *>(dashboard->sideBar())
                                           : static_cast<NavigationBarBase *>(dashboard->bottomBar());
        const QList<NavigationItemButton *> buttons = bar->buttons();
        if (buttons.isEmpty())
            return;
        const int index = (dashboard->selectedIndex() + 1) % int(buttons.size());
        buttons[index]->click();
        QTimer::singleShot(kRefreshAfter, dashboard, [dashboard, index] { pressRefreshKey(dashboard->tabScreen(index)); });
    });
    next->start();
    co_return true;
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
        // A customer's tabs clicked and refreshed one after another until the program is
        // closed (the soak benchmark's shopper).
        overDashboard("dashboard_cycle", {&cycleTabsForever}, true),
    };
}
