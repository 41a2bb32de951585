#include "di_container.h"

#include "app_context.h"
#include "app_modules.h"
#include "common/basewidget/root_navigation.h"
#include "common/basewidget/start_routes.h"
#include "common/connectivity/network_info.h"
#include "data/datasource/remote/dio/dio_client.h"
#include "data/local/secret_store.h"
#include "data/local/settings_store.h"
#include "features/splash/controllers/splash_controller.h"
#include "helper/connectivity_source.h"
#include "localization/controllers/localization_controller.h"
#include "theme/controllers/theme_controller.h"
#include "utill/app_constants.h"

#include <stdexcept>

namespace {

// Bumped by every init(): an init that resumes after a newer one started stands down.
quint64 g_initGeneration = 0;

} // namespace

NetworkInfo::NoticeGate splashFirstConnectionCheck()
{
    // The state the watch starts with is no news: the splash controller's flag marks it.
    return [] {
        RootContext *context = navigatorKey.currentContext();
        if (!context || !sl.isRegistered<SplashController>())
            return false;
        auto *splash = context->read<SplashController>();
        if (splash->firstTimeConnectionCheck) {
            splash->setFirstTimeConnectionCheck();
            return false;
        }
        return true;
    };
}

namespace {

// What every feature builds on: the root window's routes and messages, the HTTP
// transport, the logging interceptor, the connectivity source and NetworkInfo, the
// HTTP client, the language and the theme. The features' own come from their modules.
void registerProgramServices()
{
    auto rootNavigation = std::make_shared<RootNavigation>();
    sl.registerSingleton<RouteNavigator>(rootNavigation);
    sl.registerSingleton<MessageSink>(rootNavigation);
    sl.registerLazySingleton<HttpTransport>([] { return std::make_shared<HttpTransport>(); });
    sl.registerLazySingleton<LoggingInterceptor>([] { return std::make_shared<LoggingInterceptor>(200); });
    // Nothing asks the platform about the network until the first dashboard starts the watch.
    sl.registerLazySingleton<ConnectivitySource>([] { return std::make_shared<PlatformConnectivitySource>(); });
    sl.registerLazySingleton<NetworkInfo>([] {
        return std::make_shared<NetworkInfo>(sl.get<ConnectivitySource>(), sl.get<MessageSink>(),
                                             splashFirstConnectionCheck());
    });
    sl.registerLazySingleton<DioClient>([] {
        auto store = sl.get<SettingsStore>();
        return std::make_shared<DioClient>(AppConstants::baseUrl(*store), sl.get<HttpTransport>(),
                                           sl.get<LoggingInterceptor>(), store);
    });
    // The language chosen is reported through the account when its module gave a way.
    sl.registerFactory<LocalizationController>([] {
        return std::make_shared<LocalizationController>(
            sl.get<DioClient>(), sl.get<SettingsStore>(),
            sl.isRegistered<LanguageReport>() ? *sl.get<LanguageReport>() : LanguageReport());
    });
    // The language state the features read is the one the run's localization applies.
    sl.registerFactory<LanguageState>([] {
        RootContext *context = navigatorKey.currentContext();
        if (!context)
            throw std::logic_error("the language state is read in the run's state scope");
        return context->read<LocalizationController>()->sharedState();
    });
    sl.registerFactory<ThemeController>([] { return std::make_shared<ThemeController>(sl.get<SettingsStore>()); });
}

} // namespace

QCoro::Task<bool> init(QString *error)
{
    const quint64 generation = ++g_initGeneration;
    auto fail = [error](const QString &reason) {
        if (error)
            *error = reason;
        return false;
    };

    // 1. The settings store, with the login token in the credential store.
    QString loadError;
    std::shared_ptr<SettingsStore> settings = SettingsStore::load(&loadError);
    if (!settings)
        co_return fail(loadError);
    auto secrets = SecretStore::create();
    const QStringList secretKeys{QString::fromLatin1(AppConstants::userLoginToken)};
    co_await secrets->load(secretKeys);
    if (generation != g_initGeneration)
        co_return fail(QStringLiteral("superseded by a later start"));
    settings->attachSecrets(secrets, secretKeys);

    // From here on nothing is awaited: no lookup can see a half-filled registry.
    sl.reset();
    try {
        sl.registerSingleton<SettingsStore>(settings);
        registerProgramServices();
        AppModules::wire(routeTable());
        // The features' repositories and services under their interfaces, and the HTTP
        // client they stand on: made now, none of them asks anything of the network.
        sl.prepare();
    } catch (const std::exception &e) {
        sl.reset();
        co_return fail(QString::fromUtf8(e.what()));
    }
    co_return true;
}
