#include "feature_module.h"

#include "app_context.h"
#include "data/datasource/remote/dio/dio_client.h"
#include "features/cart/cart_routes.h"
#include "features/cart/controllers/cart_controller.h"
#include "features/cart/domain/repositories/cart_repository.h"
#include "features/cart/domain/services/cart_service.h"
#include "features/dashboard/domain/services/dashboard_startup.h"
#include "features/product_details/controllers/product_details_controller.h"
#include "features/shipping/controllers/shipping_controller.h"
#include "features/splash/controllers/splash_controller.h"
#include "helper/fire_and_forget.h"

#include <stdexcept>

QList<Scene> cartScenes(); // features/cart/cart_scenes.cpp

namespace {

QCoro::Task<void> refreshRunChosenShipping()
{
    ShippingController *shipping = runController<ShippingController>();
    if (!shipping)
        co_return;
    co_await shipping->getChosenShippingMethod();
}

// The open product page learns of a restock request the cart sent for it.
void updateRunProductRestock(const QString &variantName)
{
    if (ProductDetailsController *details = runController<ProductDetailsController>())
        details->updateProductRestock(variantName);
}

// The shop's configuration as the run's splash holds it; none while no splash has been
// made, so that reading a cart never makes one nobody asked for.
const ConfigModel *heldConfiguration()
{
    RootContext *context = navigatorKey.currentContext();
    if (!context || !context->scope().contains<SplashController>())
        return nullptr;
    const std::optional<ConfigModel> &config = context->read<SplashController>()->configModel;
    return config ? &*config : nullptr;
}

QCoro::Task<void> removeCachedCart(std::shared_ptr<CartServiceInterface> service)
{
    const bool removed = co_await service->removeCachedResponse(CartController::cartEndPoint);
    Q_UNUSED(removed);
}

// The cart of the person who left goes: its lines, loads under way and its row; with no
// cart on screen yet, the row alone.
void forgetCart()
{
    if (CartController *cart = runController<CartController>())
        fireAndForget(cart->forgetCart(), "Forget the cart");
    else
        fireAndForget(removeCachedCart(sl.get<CartServiceInterface>()), "Forget the cart");
}

// The lines carry the products' names in the language they were asked in.
QCoro::Task<void> heldCart()
{
    CartController *cart = runController<CartController>();
    if (cart && !cart->cartList.empty()) {
        const ApiResponse answer = co_await cart->getCartData();
        Q_UNUSED(answer);
    }
}

void wire(ModuleWiring &wiring)
{
    registerRepository<CartRepository, CartRepositoryInterface>(
        [] { return std::make_shared<CartRepository>(sl.get<DioClient>(), *sl.get<GuestIdSource>()); });
    registerService<CartService, CartServiceInterface, CartRepositoryInterface>();
    sl.registerFactory<CartController>([] {
        CartEnvironment env;
        env.routes = sl.get<RouteNavigator>();
        env.refreshChosenShipping = refreshRunChosenShipping;
        env.updateProductRestock = updateRunProductRestock;
        env.configuration = heldConfiguration;
        return std::make_shared<CartController>(sl.get<CartServiceInterface>(), sl.get<MessageSink>(), std::move(env));
    });
    // What other features see of the cart is the run's cart's.
    sl.registerFactory<CartState>([] {
        RootContext *context = navigatorKey.currentContext();
        if (!context)
            throw std::logic_error("the cart's state is read in the run's state scope");
        return context->read<CartController>()->sharedState();
    });
    registerCartRoutes(wiring.routes);
    wiring.signOut << &forgetCart;
    StartupLoaders::languageReload(LanguageReload::cart) = [] { return heldCart(); };
}

} // namespace

FeatureModule cartModule() { return {QStringLiteral("cart"), &wire, &cartScenes}; }
