#include "feature_module.h"

#include "app_context.h"
#include "data/datasource/remote/dio/dio_client.h"
#include "features/dashboard/domain/services/dashboard_startup.h"
#include "features/order/controllers/order_controller.h"
#include "features/order/domain/repositories/order_repository.h"
#include "features/order/domain/services/order_service.h"
#include "features/order/order_routes.h"
#include "helper/fire_and_forget.h"

#include <vector>

QList<Scene> orderScenes(); // features/order/order_scenes.cpp

namespace {

QCoro::Task<void> removeReorderRow(std::shared_ptr<OrderServiceInterface> service)
{
    const bool removed = co_await service->removeCachedResponse(OrderController::reorderEndPoint);
    Q_UNUSED(removed);
}

// The orders of the person who left go: the lists, the tracking record, loads under way
// and the order-again row; with no order screen met yet, the row alone.
void forgetOrders()
{
    RootContext *context = navigatorKey.currentContext();
    if (context && context->scope().contains<OrderController>())
        fireAndForget(context->read<OrderController>()->forget(), "Forget the orders");
    else
        fireAndForget(removeReorderRow(sl.get<OrderServiceInterface>()), "Forget the orders");
}

// The orders held carry the shops' and products' names in the language they were asked
// in: the list of the selected tab (kept on screen until its answer) and the order
// tracked, each asked again. With no order screen met yet there is nothing to ask.
QCoro::Task<void> heldOrders()
{
    RootContext *context = navigatorKey.currentContext();
    if (!context || !context->scope().contains<OrderController>())
        co_return;
    OrderController *orders = context->read<OrderController>();
    std::vector<QCoro::Task<>> loads;
    if (orders->orderModel)
        loads.push_back(orders->getOrderList(1, orders->selectedType));
    if (orders->trackingModel && orders->trackingModel->id)
        loads.push_back(orders->initTrackingInfo(QString::number(*orders->trackingModel->id)));
    for (QCoro::Task<> &load : loads)
        co_await std::move(load);
}

void wire(ModuleWiring &wiring)
{
    registerRepository<OrderRepository, OrderRepositoryInterface>(
        [] { return std::make_shared<OrderRepository>(sl.get<DioClient>()); });
    registerService<OrderService, OrderServiceInterface, OrderRepositoryInterface>();
    sl.registerFactory<OrderController>(
        [] { return std::make_shared<OrderController>(sl.get<OrderServiceInterface>(), sl.get<MessageSink>()); });
    registerOrderRoutes(wiring.routes);
    wiring.signOut << &forgetOrders;
    StartupLoaders::languageReload(LanguageReload::orders) = [] { return heldOrders(); };
}

} // namespace

FeatureModule orderModule() { return {QStringLiteral("order"), &wire, &orderScenes}; }
