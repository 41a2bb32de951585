/*
 * Tells the service locator how to build the location feature's position source, repository,
 * service and controller.
 */
#include "feature_module.h"

#include "data/datasource/remote/dio/dio_client.h"
#include "data/local/settings_store.h"
#include "features/location/controllers/location_controller.h"
#include "features/location/domain/repositories/location_repository.h"
#include "features/location/domain/services/device_position_source.h"
#include "features/location/domain/services/location_service.h"

namespace {

void wire(ModuleWiring &)
{
    // The setting is read inside the lambda, when the source is built, and not while the modules
    // are wired.
    sl.registerLazySingleton<DevicePositionSource>(
        [] { return QtDevicePositionSource::fromSettings(*sl.get<SettingsStore>()); });
    registerRepository<LocationRepository, LocationRepositoryInterface>(
        [] { return std::make_shared<LocationRepository>(sl.get<DioClient>()); });
    registerService<LocationService, LocationServiceInterface, LocationRepositoryInterface>();
    // Asks for interfaces, so a different position source or service can be registered without
    // touching the controller.
    sl.registerFactory<LocationController>([] {
        return std::make_shared<LocationController>(sl.get<LocationServiceInterface>(), sl.get<DevicePositionSource>());
    });
}

} // namespace

FeatureModule locationModule() { return {QStringLiteral("location"), &wire}; }
