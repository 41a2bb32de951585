/*
 * Plugs the order page into the app: wire registers the repository, the service built on it and
 * the controller built on the service, then the routes. It also fills the static hooks of the
 * screen and its action widget with functions from here, through which they reach the order list
 * and reordering. Controllers of other features are looked up when a hook runs, and a missing one
 * makes the hook do nothing or return an empty answer.
 */
#include "feature_module.h"

#include "app_context.h"
#include "data/datasource/remote/dio/dio_client.h"
#include "core/session/guest_id_source.h"
#include "features/order/controllers/order_controller.h"
#include "features/order_details/controllers/order_details_controller.h"
#include "features/order_details/domain/repositories/order_details_repository.h"
#include "features/order_details/domain/services/order_details_service.h"
#include "features/order_details/order_details_routes.h"
#include "features/order_details/screens/order_details_screen.h"
#include "features/order_details/widgets/cancel_and_support_widget.h"
#include "features/order_details/widgets/cancel_order_dialog_widget.h"
#include "features/order_details/widgets/order_product_list_widget.h"
#include "features/reorder/controllers/reorder_controller.h"
#include "helper/fire_and_forget.h"

#include <QPointer>

QList<Scene> orderDetailsScenes(); // features/order_details/order_details_scenes.cpp

namespace {

// The order list's tracking record of the order, which its timeline shows.
QCoro::Task<void> initTrackingInfo(QString orderId)
{
    // Held weakly, as a QPointer turns null if the controller is destroyed.
    QPointer<OrderController> orders(runController<OrderController>());
    if (!orders)
        co_return;
    co_await orders->initTrackingInfo(std::move(orderId));
}

// The order's lines on its page, one card each.
QWidget *linesOf(OrderDetailsScreen *page)
{
    OrderDetailsController *details = page ? page->controller() : nullptr;
    // Until the controller holds an order there is nothing to build cards from, and the caller
    // gets null.
    if (!details || !details->orders)
        return nullptr;
    const Orders &order = *details->orders;
    // Made without a parent, so placing and owning the widget is left to the caller.
    return new OrderProductListWidget(order.order_type.value_or(QString()),
                                      order.id ? QString::number(*order.id) : QString(), order.temporary_close);
}

// Cancelling asks first, over the page whose button was tapped.
void askToCancel(qint64 orderId, QWidget *context)
{
    // Climbs from the tapped widget through its parents to the enclosing order page; if there is
    // none, page ends as null and is passed on so.
    QWidget *page = context;
    while (page && !qobject_cast<OrderDetailsScreen *>(page))
        page = page->parentWidget();
    CancelOrderDialogWidget::open(orderId, page);
}

void orderAgain(qint64 orderId, QWidget *)
{
    // Started without waiting for it, so the tap returns at once; progress is read through
    // isReordering.
    if (ReOrderController *reorders = runController<ReOrderController>())
        fireAndForget(reorders->reorder(QString::number(orderId)), "Order again");
}

void wire(ModuleWiring &wiring)
{
    // The source is copied into the repository, which then calls its own copy.
    registerRepository<OrderDetailsRepository, OrderDetailsRepositoryInterface>(
        [] { return std::make_shared<OrderDetailsRepository>(sl.get<DioClient>(), *sl.get<GuestIdSource>()); });
    registerService<OrderDetailsService, OrderDetailsServiceInterface, OrderDetailsRepositoryInterface>();
    // Each run of this function makes a new controller. It receives initTrackingInfo as a plain
    // function, so the order list's controller is looked up only when tracking is loaded.
    sl.registerFactory<OrderDetailsController>([] {
        return std::make_shared<OrderDetailsController>(sl.get<OrderDetailsServiceInterface>(), sl.get<MessageSink>(),
                                                        sl.get<RouteNavigator>(),
                                                        OrderDetailsEnvironment{&initTrackingInfo});
    });
    registerOrderDetailsRoutes(wiring.routes);
    OrderDetailsScreen::linesSection() = &linesOf;
    CancelAndSupportWidget::actions().cancel = &askToCancel;
    CancelAndSupportWidget::actions().reorder = &orderAgain;
    CancelAndSupportWidget::actions().reorders = []() -> ChangeNotifier * { return runController<ReOrderController>(); };
    // The id is turned into text just as orderAgain does, so both name the same reorder.
    CancelAndSupportWidget::actions().isReordering = [](qint64 orderId) {
        const ReOrderController *reorders = runController<ReOrderController>();
        return reorders && reorders->isReordering(QString::number(orderId));
    };
    // The open order is the person's who leaves.
    wiring.signOut << [] {
        RootContext *context = navigatorKey.currentContext();
        // Checks that the scope holds a controller before reading it, since sign-out can also
        // happen with no order page open.
        if (context && context->scope().contains<OrderDetailsController>())
            context->read<OrderDetailsController>()->forget();
    };
}

} // namespace

// Only hands over the name and the two function addresses; nothing is registered until wire is
// called.
FeatureModule orderDetailsModule() { return {QStringLiteral("orderDetails"), &wire, &orderDetailsScenes}; }
