#include "scene.h"
#include "scene_steps.h"

#include "app_context.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/auth/controllers/sign_in_controller.h"
#include "features/dashboard/screens/dashboard_screen.h"
#include "features/order/controllers/order_controller.h"
#include "features/order/order_routes.h"
#include "features/order/screens/order_screen.h"
#include "features/order/screens/tracking_result_screen.h"
#include "features/order/widgets/order_type_button.h"
#include "features/order/widgets/order_widget.h"

using namespace SceneSteps;
using namespace std::chrono_literals;

namespace {

constexpr int kOrdersTab = 3;

// The sample shop's customer who has not ordered yet (the sample accounts share the
// scenes' password).
const QString kNewCustomer = QStringLiteral("+9647801234569");

OrderScreen *ordersTab(const QPointer<Navigator> &nav)
{
    auto *dashboard = topPageAs<DashBoardScreen>(nav);
    return dashboard ? qobject_cast<OrderScreen *>(dashboard->tabScreen(kOrdersTab)) : nullptr;
}

// The dashboard's orders tab, once it shows `state`.
QCoro::Task<bool> openOrdersTabIn(QPointer<Navigator> nav, OrderScreen::State state)
{
    auto *dashboard = topPageAs<DashBoardScreen>(nav);
    if (!dashboard)
        co_return false;
    dashboard->setPage(kOrdersTab);
    const std::function<bool()> shown = [nav, state] {
        OrderScreen *screen = ordersTab(nav);
        return screen && screen->state() == state;
    };
    const bool ready = co_await until(shown, 10s);
    co_return ready;
}

QCoro::Task<bool> openOrdersTab(Navigator *navigator)
{
    return openOrdersTabIn(QPointer<Navigator>(navigator), OrderScreen::State::list);
}

QCoro::Task<bool> openGuestOrdersTab(Navigator *navigator)
{
    return openOrdersTabIn(QPointer<Navigator>(navigator), OrderScreen::State::guest);
}

// A status tab of the open orders tab, once its first page shows.
QCoro::Task<bool> selectTab(QPointer<Navigator> nav, int index)
{
    OrderScreen *screen = ordersTab(nav);
    if (!screen || index >= screen->typeButtons().size())
        co_return false;
    screen->typeButtons()[index]->click();
    const std::function<bool()> shown = [nav, index] {
        OrderScreen *tab = ordersTab(nav);
        const OrderController *orders = runController<OrderController>();
        return tab && orders && orders->orderTypeIndex == index && tab->state() == OrderScreen::State::list;
    };
    const bool ready = co_await until(shown, 10s);
    co_return ready;
}

QCoro::Task<bool> selectDelivered(Navigator *navigator) { return selectTab(QPointer<Navigator>(navigator), 1); }
QCoro::Task<bool> selectCanceled(Navigator *navigator) { return selectTab(QPointer<Navigator>(navigator), 2); }

// A customer who has not ordered yet signs in and opens the orders from the menu.
QCoro::Task<bool> openEmptyOrders(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    QPointer<SignInController> auth(runController<SignInController>());
    const QString password = qEnvironmentVariable("QORVEL_SCENE_PASSWORD");
    if (!auth || password.isEmpty())
        co_return false;
    const ResponseModel signedIn = co_await auth->login(kNewCustomer, password);
    if (!auth || !signedIn.isSuccess || !auth->session().isLoggedIn())
        co_return false;
    // Made before the wait: GCC 12 may destroy a braced temporary of a co_await twice.
    const RouteArgs args = OrderArgs{true};
    const bool opened = co_await openOverDashboard(nav, OrderRoutes::order, args);
    const std::function<bool()> empty = [nav] {
        auto *screen = topPageAs<OrderScreen>(nav);
        return screen && screen->state() == OrderScreen::State::empty;
    };
    if (!opened)
        co_return false;
    const bool shown = co_await until(empty, 10s);
    co_return shown;
}

// The timeline of the running order that is out for delivery.
QCoro::Task<bool> openTracking(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    OrderScreen *screen = ordersTab(nav);
    QString orderId;
    for (OrderWidget *card : screen ? screen->cards() : QList<OrderWidget *>()) {
        if (card->order().order_status == QLatin1String("out_for_delivery") && card->order().id) {
            orderId = QString::number(*card->order().id);
            break;
        }
    }
    if (orderId.isEmpty())
        co_return false;
    // Made before the wait: GCC 12 may destroy a braced temporary of a co_await twice.
    const RouteArgs args = TrackingArgs{orderId};
    const bool opened = co_await openOverDashboard(nav, OrderRoutes::trackingResult, args);
    const std::function<bool()> timeline = [nav] {
        auto *tracking = topPageAs<TrackingResultScreen>(nav);
        return tracking && tracking->state() == TrackingResultScreen::State::timeline;
    };
    if (!opened)
        co_return false;
    const bool shown = co_await until(timeline, 10s);
    co_return shown;
}

} // namespace

QList<Scene> orderScenes()
{
    return {
        // The sample customer's running orders, on the dashboard's orders tab.
        overDashboard("orders", {&openOrdersTab}, true),
        // The delivered orders (the first of two pages).
        overDashboard("orders-delivered", {&openOrdersTab, &selectDelivered}, true),
        // The canceled, failed and returned orders.
        overDashboard("orders-canceled", {&openOrdersTab, &selectCanceled}, true),
        // A customer without orders, from the menu's orders tile.
        overDashboard("orders-empty", {&openEmptyOrders}),
        // A guest on the orders tab: the way to sign in.
        overDashboard("orders-guest", {&openGuestOrdersTab}),
        // The timeline of the order that is out for delivery.
        overDashboard("order-tracking", {&openOrdersTab, &openTracking}, true),
    };
}
