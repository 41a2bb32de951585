#include "feature_module.h"

#include "app_context.h"
#include "core/language/language_state.h"
#include "core/session/session.h"
#include "data/datasource/remote/dio/dio_client.h"
#include "data/local/settings_store.h"
#include "features/auth/auth_routes.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/auth/controllers/auth_controllers.h"
#include "features/auth/controllers/password_reset_controller.h"
#include "features/auth/controllers/registration_controller.h"
#include "features/auth/controllers/sign_in_controller.h"
#include "features/auth/controllers/social_sign_in_controller.h"
#include "features/auth/controllers/google_sign_in_controller.h"
#include "features/auth/domain/repositories/auth_repository.h"
#include "features/auth/domain/services/apple_sign_in_client.h"
#include "features/auth/domain/services/auth_service.h"
#include "features/auth/domain/services/google_sign_in_client.h"
#include "core/session/guest_id_source.h"
#include "features/auth/domain/services/phone_verification_service.h"
#include "features/dashboard/domain/services/dashboard_startup.h"
#include "features/profile/controllers/profile_controller.h"
#include "features/splash/controllers/splash_controller.h"
#include "features/auth/widgets/auth_view_support.h"
#include "helper/fire_and_forget.h"
#include "localization/controllers/localization_controller.h"

#include <stdexcept>

QList<Scene> authScenes();

namespace {

// What the account operations reach besides their service: the run's other controllers
// through the state scope, looked up when an operation needs them.
AuthEnvironment authEnvironment()
{
    AuthEnvironment env;
    env.routes = sl.get<RouteNavigator>();
    env.phoneVerification = sl.get<PhoneVerificationService>();
    env.googleClients = *sl.get<GoogleSignInClient::Factory>();
    env.customerVerification = []() -> std::optional<CustomerVerification> {
        const SplashController *splash = runController<SplashController>();
        return splash && splash->configModel ? splash->configModel->customer_verification : std::nullopt;
    };
    env.googleSignIn = [] { return runController<GoogleSignInController>(); };
    env.languageCode = []() -> QString {
        LocalizationController *localization = runController<LocalizationController>();
        return localization ? localization->getCurrentLanguage() : QString();
    };
    env.refreshProfile = [] {
        if (ProfileController *profile = runController<ProfileController>())
            fireAndForget(profile->getUserInfo(), "Read the profile again");
    };
    return env;
}

// A controller the account's flows work over: the run's one, from the state scope.
template<typename T>
T &scopeController()
{
    T *controller = runController<T>();
    if (!controller)
        throw std::logic_error("the account's flows are made in the run's state scope");
    return *controller;
}

// The guest id the cart, shipping and address requests carry, read when each is sent.
QString runGuestId()
{
    const Session *session = runController<Session>();
    return session ? session->guestId() : QStringLiteral("1");
}

// The language chosen, told to the backend through the run's account.
void reportLanguage(const QString &languageCode)
{
    if (AuthController *auth = runController<AuthController>())
        fireAndForget(auth->setCurrentLanguage(languageCode), "Language report");
}

void wire(ModuleWiring &wiring)
{
    // The phone's and the outside accounts' services: none exists on the desktop, so
    // each stands in with a local one that reports what an unavailable service would.
    sl.registerLazySingleton<PhoneVerificationService>(
        [] { return std::make_shared<UnavailablePhoneVerificationService>(); });
    sl.registerLazySingleton<GoogleSignInClient::Factory>(
        [] { return std::make_shared<GoogleSignInClient::Factory>(NoGoogleSignInClient::factory()); });
    sl.registerLazySingleton<AppleSignInClient>([] { return std::make_shared<NoAppleSignInClient>(); });
    sl.registerSingleton<GuestIdSource>(std::make_shared<GuestIdSource>(&runGuestId));
    sl.registerSingleton<LanguageReport>(std::make_shared<LanguageReport>(&reportLanguage));

    registerRepository<AuthRepository, AuthRepoInterface>(
        [] { return std::make_shared<AuthRepository>(sl.get<DioClient>(), sl.get<SettingsStore>()); });
    registerService<AuthService, AuthServiceInterface, AuthRepoInterface>();
    // A sign-in that ends (sign-out, a 401, a deleted account) takes the person's data
    // with it: every feature's forget on the sign-out list.
    const QList<std::function<void()>> *forgets = &wiring.signOut;
    sl.registerFactory<AuthController>([forgets] {
        auto auth = std::make_shared<AuthController>(sl.get<AuthServiceInterface>(), sl.get<MessageSink>());
        QObject::connect(auth.get(), &AuthController::sharedDataCleared, auth.get(), [forgets] {
            for (const std::function<void()> &forget : *forgets)
                forget();
        });
        return auth;
    });
    // The session the features read is the one the run's account works over.
    sl.registerFactory<Session>([] { return scopeController<AuthController>().sharedSession(); });
    // The four flows work over the run's one session (and the flows they hand on to),
    // each read from the state scope, so they live as long as the session does.
    sl.registerFactory<RegistrationController>([] {
        return std::make_shared<RegistrationController>(scopeController<AuthController>(), authEnvironment());
    });
    sl.registerFactory<SignInController>([] {
        return std::make_shared<SignInController>(scopeController<AuthController>(),
                                                  scopeController<RegistrationController>(), authEnvironment());
    });
    sl.registerFactory<PasswordResetController>([] {
        return std::make_shared<PasswordResetController>(scopeController<AuthController>(),
                                                         scopeController<RegistrationController>(), authEnvironment());
    });
    sl.registerFactory<SocialSignInController>([] {
        return std::make_shared<SocialSignInController>(scopeController<AuthController>(),
                                                        scopeController<SignInController>(), authEnvironment());
    });
    sl.registerFactory<GoogleSignInController>(
        [] { return std::make_shared<GoogleSignInController>(*sl.get<GoogleSignInClient::Factory>()); });

    registerAuthRoutes(wiring.routes, &AuthViews::controllers);
    StartupLoaders::signedIn() = [] {
        const Session *session = runController<Session>();
        return session && session->isLoggedIn();
    };
}

} // namespace

FeatureModule authModule() { return {QStringLiteral("auth"), &wire, &authScenes}; }
