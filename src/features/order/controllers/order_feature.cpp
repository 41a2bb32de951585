/*
 * Answers other features from the run's OrderController, looked up anew on each call, with neutral
 * values when there is none.
 */
#include "features/order/order_routes.h"

#include "app_context.h"
#include "features/order/controllers/order_controller.h"
#include "helper/fire_and_forget.h"

#include <QPointer>

namespace OrderFeature {

ChangeNotifier *run() { return runController<OrderController>(); }

int orderTypeIndex()
{
    const OrderController *orders = runController<OrderController>();
    return orders ? orders->orderTypeIndex : 0;
}

bool isCancelling()
{
    const OrderController *orders = runController<OrderController>();
    return orders && orders->isCancelling;
}

QCoro::Task<bool> cancelOrder(qint64 orderId)
{
    QPointer<OrderController> orders(runController<OrderController>());
    if (!orders || orders->isCancelling)
        co_return false;
    const ApiResponse response = co_await orders->cancelOrder(orderId);
    // The controller may have been destroyed during the wait, so the pointer is tested again
    // before use.
    if (!orders || !response.isOk())
        co_return false;
    // Not awaited: the caller gets true without waiting for the list, whatever the reload brings.
    fireAndForget(orders->getOrderList(1, orders->selectedType), "Orders after a cancellation");
    co_return true;
}

} // namespace OrderFeature
