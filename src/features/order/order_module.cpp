#include "feature_module.h"

#include "app_context.h"
#include "data/datasource/remote/dio/dio_client.h"
#include "features/order/controllers/order_controller.h"
#include "features/order/domain/repositories/order_repository.h"
#include "features/order/domain/services/order_service.h"
#include "features/order/order_routes.h"
#include "helper/fire_and_forget.h"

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

void wire(ModuleWiring &wiring)
{
    sl.registerLazySingleton<OrderRepository, OrderRepositoryInterface>(
        [] { return std::make_shared<OrderRepository>(sl.get<DioClient>()); });
    registerService<OrderService, OrderServiceInterface, OrderRepositoryInterface>();
    sl.registerFactory<OrderController>(
        [] { return std::make_shared<OrderController>(sl.get<OrderServiceInterface>(), sl.get<MessageSink>()); });
    registerOrderRoutes(wiring.routes);
    wiring.signOut << &forgetOrders;
}

} // namespace

FeatureModule orderModule() { return {QStringLiteral("order"), &wire, &orderScenes}; }
