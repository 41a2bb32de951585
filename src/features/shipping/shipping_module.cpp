/*
 * Wires the shipping feature into the app: repository, service, controller and routes. The
 * controller reaches the cart only through two hooks defined here, so it needs no cart header of
 * its own.
 */
#include "feature_module.h"

#include "app_context.h"
#include "data/datasource/remote/dio/dio_client.h"
#include "features/cart/controllers/cart_controller.h"
#include "features/shipping/controllers/shipping_controller.h"
#include "features/shipping/domain/repositories/shipping_repository.h"
#include "features/shipping/domain/services/shipping_service.h"
#include "features/shipping/shipping_routes.h"

#include <QPointer>

namespace {

// Looks the cart up when called, not when wired, and does nothing if the run has none.
void cartShippingFetched()
{
    if (CartController *cart = runController<CartController>())
        cart->getCartDataLoaded();
}

QCoro::Task<void> reloadCartQuietly()
{
    QPointer<CartController> cart(runController<CartController>());
    if (!cart)
        co_return;
    ApiResponse reloaded = co_await cart->getCartData(false);
    // The answer is dropped on purpose: the caller only needs to know that the reload has ended
    // before it goes on.
    Q_UNUSED(reloaded);
}

void wire(ModuleWiring &wiring)
{
    registerRepository<ShippingRepository, ShippingRepositoryInterface>(
        [] { return std::make_shared<ShippingRepository>(sl.get<DioClient>(), *sl.get<GuestIdSource>()); });
    registerService<ShippingService, ShippingServiceInterface, ShippingRepositoryInterface>();
    // The lambda runs when a controller is asked for, so its dependencies are looked up then and
    // not during wiring.
    sl.registerFactory<ShippingController>([] {
        return std::make_shared<ShippingController>(sl.get<ShippingServiceInterface>(), sl.get<MessageSink>(),
                                                    sl.get<RouteNavigator>(),
                                                    ShippingController::CartHooks{&cartShippingFetched, &reloadCartQuietly});
    });
    registerShippingRoutes(wiring.routes);
}

} // namespace

FeatureModule shippingModule() { return {QStringLiteral("shipping"), &wire}; }
