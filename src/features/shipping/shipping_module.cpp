#include "feature_module.h"

#include "app_context.h"
#include "data/datasource/remote/dio/dio_client.h"
#include "features/cart/controllers/cart_controller.h"
#include "features/shipping/controllers/shipping_controller.h"
#include "features/shipping/domain/repositories/shipping_repository.h"
#include "features/shipping/domain/services/shipping_service.h"
#include "features/shipping/shipping_routes.h"

namespace {

CartController *runCart() { return runController<CartController>(); }

void wire(ModuleWiring &wiring)
{
    sl.registerLazySingleton<ShippingRepository, ShippingRepositoryInterface>(
        [] { return std::make_shared<ShippingRepository>(sl.get<DioClient>(), *sl.get<GuestIdSource>()); });
    registerService<ShippingService, ShippingServiceInterface, ShippingRepositoryInterface>();
    sl.registerFactory<ShippingController>([] {
        return std::make_shared<ShippingController>(sl.get<ShippingServiceInterface>(), sl.get<MessageSink>(),
                                                    sl.get<RouteNavigator>(), runCart);
    });
    registerShippingRoutes(wiring.routes);
}

} // namespace

FeatureModule shippingModule() { return {QStringLiteral("shipping"), &wire}; }
