#include "feature_module.h"

#include "data/datasource/remote/dio/dio_client.h"
#include "data/local/settings_store.h"
#include "features/splash/controllers/splash_controller.h"
#include "features/splash/domain/repositories/splash_repository.h"
#include "features/splash/domain/services/splash_service.h"
#include "features/splash/splash_routes.h"

QList<Scene> splashScenes();

namespace {

void wire(ModuleWiring &wiring)
{
    sl.registerLazySingleton<SplashRepository, SplashRepositoryInterface>(
        [] { return std::make_shared<SplashRepository>(sl.get<DioClient>(), sl.get<SettingsStore>()); });
    registerService<SplashService, SplashServiceInterface, SplashRepositoryInterface>();
    sl.registerFactory<SplashController>([] {
        return std::make_shared<SplashController>(sl.get<SplashServiceInterface>(), sl.get<MessageSink>(),
                                                  sl.get<RouteNavigator>());
    });
    registerSplashRoutes(wiring.routes);
}

} // namespace

FeatureModule splashModule() { return {QStringLiteral("splash"), &wire, &splashScenes}; }
