/*
 * Registers the reorder feature's parts with the service locator: the repository gets the HTTP
 * client, the service the repository, and the controller the service, the message sink and the
 * navigator.
 */
#include "feature_module.h"

#include "app_context.h"
#include "data/datasource/remote/dio/dio_client.h"
#include "features/reorder/controllers/reorder_controller.h"
#include "features/reorder/domain/repositories/reorder_repository.h"
#include "features/reorder/domain/services/reorder_service.h"

namespace {

void wire(ModuleWiring &)
{
    registerRepository<ReOrderRepository, ReOrderRepositoryInterface>(
        [] { return std::make_shared<ReOrderRepository>(sl.get<DioClient>()); });
    registerService<ReOrderService, ReOrderServiceInterface, ReOrderRepositoryInterface>();
    // The lookups sit inside the function, so they happen when a controller is made, not while
    // wiring.
    sl.registerFactory<ReOrderController>([] {
        return std::make_shared<ReOrderController>(sl.get<ReOrderServiceInterface>(), sl.get<MessageSink>(),
                                                   sl.get<RouteNavigator>());
    });
}

} // namespace

FeatureModule reorderModule() { return {QStringLiteral("reorder"), &wire, nullptr}; }
