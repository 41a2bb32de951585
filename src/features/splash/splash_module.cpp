#include "feature_module.h"

#include "data/datasource/remote/dio/dio_client.h"
#include "app_context.h"
#include "data/local/settings_store.h"
#include "features/dashboard/domain/services/dashboard_startup.h"
#include "features/splash/controllers/splash_controller.h"
#include "features/splash/domain/repositories/splash_repository.h"
#include "features/splash/domain/services/splash_service.h"
#include "features/splash/splash_routes.h"

#include <stdexcept>

QList<Scene> splashScenes();

namespace {

// The configuration carries texts of the shop (the announcement, the policies) in the
// language it was asked in.
QCoro::Task<void> configuration()
{
    if (SplashController *splash = runController<SplashController>()) {
        const bool fetched = co_await splash->initConfig();
        Q_UNUSED(fetched);
    }
}

void wire(ModuleWiring &wiring)
{
    sl.registerLazySingleton<SplashRepository, SplashRepositoryInterface>(
        [] { return std::make_shared<SplashRepository>(sl.get<DioClient>(), sl.get<SettingsStore>()); });
    registerService<SplashService, SplashServiceInterface, SplashRepositoryInterface>();
    sl.registerFactory<SplashController>([] {
        return std::make_shared<SplashController>(sl.get<SplashServiceInterface>(), sl.get<MessageSink>(),
                                                  sl.get<RouteNavigator>());
    });
    // The shop's configuration the features read is the one the run's splash fills.
    sl.registerFactory<ShopConfiguration>([] {
        RootContext *context = navigatorKey.currentContext();
        if (!context)
            throw std::logic_error("the shop's configuration is read in the run's state scope");
        return context->read<SplashController>()->sharedConfiguration();
    });
    registerSplashRoutes(wiring.routes);
    StartupLoaders::languageReload(LanguageReload::configuration) = [] { return configuration(); };
}

} // namespace

FeatureModule splashModule() { return {QStringLiteral("splash"), &wire, &splashScenes}; }
