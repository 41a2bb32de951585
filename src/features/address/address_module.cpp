/*
 * Wires the address book in layers: the repository over the HTTP client, the service over the
 * repository, the controller over the service's interface.
 */
#include "feature_module.h"

#include "app_context.h"
#include "data/datasource/remote/dio/dio_client.h"
#include "features/address/address_routes.h"
#include "features/address/controllers/address_controller.h"
#include "features/address/domain/repositories/address_repository.h"
#include "features/address/domain/services/address_service.h"

QList<Scene> addressScenes();

namespace {

void wire(ModuleWiring &wiring)
{
    // The lookups inside run when the repository is made, after the modules have wired, so
    // GuestIdSource may be registered later than this.
    registerRepository<AddressRepository, AddressRepoInterface>(
        [] { return std::make_shared<AddressRepository>(sl.get<DioClient>(), *sl.get<GuestIdSource>()); });
    registerService<AddressService, AddressServiceInterface, AddressRepoInterface>();
    sl.registerFactory<AddressController>([] {
        return std::make_shared<AddressController>(sl.get<AddressServiceInterface>(), sl.get<MessageSink>(),
                                                   sl.get<RouteNavigator>());
    });
    registerAddressRoutes(wiring.routes);
    // Looked up at sign-out, not captured, as wiring builds no controller; without one there is
    // nothing to forget.
    wiring.signOut << [] {
        if (AddressController *addresses = runController<AddressController>())
            addresses->forgetAddresses();
    };
}

} // namespace

FeatureModule addressModule() { return {QStringLiteral("address"), &wire, &addressScenes}; }
