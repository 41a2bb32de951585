#include "scene.h"
#include "scene_steps.h"

#include "app_context.h"
#include "features/order/domain/services/order_service_interface.h"
#include "features/order/order_routes.h"
#include "common/basewidget/custom_button_widget.h"
#include "common/basewidget/custom_textfield_widget.h"
#include "features/more/more_routes.h"
#include "features/order/controllers/order_controller.h"
#include "features/order_details/screens/guest_track_order_screen.h"
#include "features/order_details/screens/order_details_screen.h"
#include "features/order_details/widgets/cancel_and_support_widget.h"
#include "features/order_details/widgets/cancel_order_dialog_widget.h"
#include "features/order_details/widgets/order_details_widget.h"
#include "features/order_details/widgets/order_product_list_widget.h"
#include "features/order_details/widgets/review_reply_widget.h"
#include "features/profile/controllers/profile_controller.h"

#include <QScrollArea>
#include <QScrollBar>

using namespace SceneSteps;
using namespace std::chrono_literals;

namespace {

// The first of the sample customer's orders of `status` ("delivered", "ongoing") that
// `wanted` picks.
QCoro::Task<std::optional<qint64>> orderOf(QString status, std::function<bool(const Orders &)> wanted)
{
    const std::shared_ptr<OrderServiceInterface> service = sl.get<OrderServiceInterface>();
    const ApiResponse response = co_await service->getOrderList(1, status);
    const std::optional<OrderModel> page = response.isOk() ? readRecord<OrderModel>(response.body()) : std::nullopt;
    if (!page || !page->orders)
        co_return std::nullopt;
    for (const Orders &order : *page->orders)
        if (order.id && wanted(order))
            co_return order.id;
    co_return std::nullopt;
}

// The page of the order `wanted` picks, once it shows the order, as the order list's
// tab of its status opens it.
QCoro::Task<bool> openOrder(QPointer<Navigator> nav, std::function<bool(const Orders &)> wanted,
                            QString status = QStringLiteral("delivered"))
{
    // The customer's id decides which button closes the page, as once the home loaded it.
    QPointer<ProfileController> profile(runController<ProfileController>());
    if (profile && profile->userID == ProfileController::noCustomerId) {
        const QString customerId = co_await profile->getUserInfo();
        Q_UNUSED(customerId);
    }
    const std::optional<qint64> id = co_await orderOf(status, std::move(wanted));
    if (!id || !nav)
        co_return false;
    if (OrderController *orders = runController<OrderController>())
        orders->orderTypeIndex = status == QLatin1String("delivered") ? 1 : 0;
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

// A delivered order of the shop's own goods whose first line the customer reviewed
// (the seller answered).
QCoro::Task<bool> openReviewedOrder(Navigator *navigator)
{
    return openOrder(QPointer<Navigator>(navigator), [](const Orders &order) {
        return order.id && *order.id % 2 == 0 && !order.isPos() && !order.seller;
    });
}

// The first line's review panel opened, its review and the seller's reply in view.
QCoro::Task<bool> openFirstReviewPanel(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    const std::function<ReviewReplyWidget *()> panel = [nav]() -> ReviewReplyWidget * {
        auto *page = topPageAs<OrderDetailsScreen>(nav);
        auto *lines = page ? qobject_cast<OrderProductListWidget *>(page->linesSlot()) : nullptr;
        return lines && !lines->cards().isEmpty() ? lines->cards().first()->reviewPanel() : nullptr;
    };
    if (!panel())
        co_return false;
    panel()->toggle();
    const std::function<bool()> shown = [panel] {
        return panel() && panel()->content() == ReviewReplyWidget::Content::review;
    };
    const bool read = co_await until(shown, 10s);
    auto *page = topPageAs<OrderDetailsScreen>(nav);
    if (!read || !page)
        co_return false;
    const bool settled = co_await scrollToSettled(page->scrollArea(), panel()->parentWidget(), 20, 10);
    co_return settled;
}

// One of the customer's pending orders with its cancellation's question.
QCoro::Task<bool> askToCancelAPendingOrder(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    const bool opened = co_await openOrder(
        nav, [](const Orders &order) { return order.order_status == QLatin1String("pending"); },
        QStringLiteral("ongoing"));
    auto *page = topPageAs<OrderDetailsScreen>(nav);
    if (!opened || !page || !page->actionSection() || !page->actionSection()->actionButton())
        co_return false;
    page->actionSection()->actionButton()->click();
    const std::function<bool()> asked = [nav] {
        return nav && qobject_cast<CancelOrderDialogWidget *>(nav->topOverlay()) != nullptr;
    };
    const bool shown = co_await until(asked, 5s);
    co_return shown;
}

// A guest's tracking form, filled in with the guest order's number and phone.
QCoro::Task<bool> fillTrackingForm(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    const RouteArgs none;
    const bool opened = co_await openOverDashboard(nav, MoreRoutes::guestTrackOrder, none);
    auto *form = topPageAs<GuestTrackOrderScreen>(nav);
    if (!opened || !form)
        co_return false;
    form->orderIdField()->setText(QStringLiteral("100050"));
    form->phoneField()->setText(QStringLiteral("07709876543"));
    co_return true;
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
        // An order of e-books: no shipping address; their download buttons.
        overDashboard("order-details-digital", {&openDigitalOrder}, true),
        // The customer's review of an order's first line, with the seller's reply.
        overDashboard("order-review-reply", {&openReviewedOrder, &openFirstReviewPanel}, true),
        // A pending order's cancellation, asked first.
        overDashboard("order-cancel", {&askToCancelAPendingOrder}, true),
        // A guest looks an order up by its number and phone.
        overDashboard("guest-track-order", {&fillTrackingForm}),
    };
}
