#include "feature_module.h"

#include "app_context.h"
#include "data/datasource/remote/dio/dio_client.h"
#include "features/address/controllers/address_controller.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/auth/domain/services/guest_id_source.h"
#include "features/checkout/checkout_routes.h"
#include "features/checkout/controllers/checkout_controller.h"
#include "features/checkout/domain/repositories/checkout_repository.h"
#include "features/checkout/domain/services/checkout_service.h"

QList<Scene> checkoutScenes();

namespace {

bool runSignedIn()
{
    const AuthController *auth = runController<AuthController>();
    return auth && auth->isLoggedIn();
}

const std::vector<AddressModel> *runAddressList()
{
    const AddressController *addresses = runController<AddressController>();
    return addresses && addresses->addressList ? &*addresses->addressList : nullptr;
}

void wire(ModuleWiring &wiring)
{
    sl.registerLazySingleton<CheckoutRepository, CheckoutRepositoryInterface>([] {
        return std::make_shared<CheckoutRepository>(sl.get<DioClient>(), *sl.get<GuestIdSource>(), &runSignedIn);
    });
    registerService<CheckoutService, CheckoutServiceInterface, CheckoutRepositoryInterface>();
    sl.registerFactory<CheckoutController>([] {
        CheckoutEnvironment env;
        env.routes = sl.get<RouteNavigator>();
        env.isLoggedIn = &runSignedIn;
        env.addressList = &runAddressList;
        return std::make_shared<CheckoutController>(sl.get<CheckoutServiceInterface>(), sl.get<MessageSink>(),
                                                    std::move(env));
    });
    registerCheckoutRoutes(wiring.routes);
    wiring.signOut << [] {
        if (CheckoutController *checkout = runController<CheckoutController>())
            checkout->forgetSignedOutPersonsData();
    };
}

} // namespace

FeatureModule checkoutModule() { return {QStringLiteral("checkout"), &wire, &checkoutScenes}; }
