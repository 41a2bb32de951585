#include "scene_steps.h"
#include "scenes.h"

#include "app_context.h"
#include "features/order/domain/services/order_service_interface.h"
#include "features/order/order_routes.h"
#include "features/order_details/screens/order_details_screen.h"
#include "features/profile/controllers/profile_controller.h"

#include <QScrollArea>
#include <QScrollBar>

using namespace SceneSteps;
using namespace std::chrono_literals;

namespace {

// The first of the sample customer's delivered orders that `wanted` picks.
QCoro::Task<std::optional<qint64>> deliveredOrder(std::function<bool(const Orders &)> wanted)
{
    const std::shared_ptr<OrderServiceInterface> service = sl.get<OrderServiceInterface>();
    const ApiResponse response = co_await service->getOrderList(1, QStringLiteral("delivered"));
    const std::optional<OrderModel> page = response.isOk() ? readRecord<OrderModel>(response.body()) : std::nullopt;
    if (!page || !page->orders)
        co_return std::nullopt;
    for (const Orders &order : *page->orders)
        if (order.id && wanted(order))
            co_return order.id;
    co_return std::nullopt;
}

// The page of the order `wanted` picks, once it shows the order.
QCoro::Task<bool> openOrder(QPointer<Navigator> nav, std::function<bool(const Orders &)> wanted)
{
    // The customer's id decides which button closes the page, as once the home loaded it.
    QPointer<ProfileController> profile(runController<ProfileController>());
    if (profile && profile->userID == ProfileController::noCustomerId) {
        const QString customerId = co_await profile->getUserInfo();
        Q_UNUSED(customerId);
    }
    const std::optional<qint64> id = co_await deliveredOrder(std::move(wanted));
    if (!id || !nav)
        co_return false;
    // Made before the wait: GCC 12 may destroy a braced temporary of a co_await twice.
    const RouteArgs args = OrderDetailsArgs{*id, false, std::nullopt, false};
    const bool opened = co_await openOverDashboard(nav, OrderRoutes::orderDetails, args);
    const std::function<bool()> shown = [nav] {
        auto *page = topPageAs<OrderDetailsScreen>(nav);
        return page && page->state() == OrderDetailsScreen::State::shown;
    };
    if (!opened)
        co_return false;
    const bool ready = co_await until(shown, 10s);
    co_return ready;
}

// A seller's delivered order with a note, a delivery man and his photos.
QCoro::Task<bool> openDeliveredOrder(Navigator *navigator)
{
    return openOrder(QPointer<Navigator>(navigator),
                     [](const Orders &order) { return order.order_note && order.delivery_man && !order.isPos(); });
}

// The order made at Nadir Electronics' till.
QCoro::Task<bool> openTillOrder(Navigator *navigator)
{
    return openOrder(QPointer<Navigator>(navigator), [](const Orders &order) { return order.isPos(); });
}

// Dar Al-Warraq Books' order of three e-books, one still waiting for its file.
QCoro::Task<bool> openDigitalOrder(Navigator *navigator)
{
    return openOrder(QPointer<Navigator>(navigator), [](const Orders &order) {
        return order.seller && order.seller->id == 3 && order.order_details_count == 3;
    });
}

// The open order's page scrolled to its end: the delivery man, his photos, the payment
// and the actions.
QCoro::Task<bool> scrollToTheEnd(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    auto *page = topPageAs<OrderDetailsScreen>(nav);
    if (!page)
        co_return false;
    QPointer<QScrollBar> bar(page->scrollArea()->verticalScrollBar());
    const std::function<bool()> scrolled = [bar] {
        if (!bar)
            return false;
        bar->setValue(bar->maximum());
        return bar->maximum() > 0 && bar->value() == bar->maximum();
    };
    const bool done = co_await until(scrolled, 5s);
    co_return done;
}

} // namespace

QList<Scene> orderDetailsScenes()
{
    return {
        // A delivered order of Nadir Electronics: its verification code and invoice, the
        // addresses, the customer's note, the seller and the amounts.
        overDashboard("order-details", {&openDeliveredOrder}, true),
        // The same order's end: the delivery man with his buttons, his photos, the payment
        // and the way to order it again.
        overDashboard("order-details-delivery", {&openDeliveredOrder, &scrollToTheEnd}, true),
        // The order made at a till: no address card but the invoice's button, the extra
        // discount, what was paid and the change.
        overDashboard("order-details-pos", {&openTillOrder}, true),
        // An order of e-books: no shipping address.
        overDashboard("order-details-digital", {&openDigitalOrder}, true),
    };
}
