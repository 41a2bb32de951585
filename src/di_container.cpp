#include "di_container.h"

#include "data/datasource/remote/dio/dio_client.h"
#include "data/local/secret_store.h"
#include "data/local/settings_store.h"
#include "utill/app_constants.h"

#include "features/auth/controllers/auth_controller.h"
#include "features/auth/domain/repositories/auth_repository.h"
#include "features/auth/domain/services/auth_service.h"

ServiceLocator sl;

void ServiceLocator::add(std::type_index type, Entry entry)
{
    if (m_entries.count(type))
        throw ServiceNotRegistered(std::string("registered twice: ") + type.name());
    m_entries.emplace(type, std::move(entry));
}

std::shared_ptr<void> ServiceLocator::resolve(std::type_index type)
{
    auto it = m_entries.find(type);
    if (it == m_entries.end())
        throw ServiceNotRegistered(std::string("not registered: ") + type.name());
    Entry &entry = it->second;
    if (entry.factory)
        return entry.producer();
    if (!entry.instance)
        entry.instance = entry.producer();
    return entry.instance;
}

namespace {

// One feature's repository and service under their interfaces, built now.
template<typename RepoInterface, typename ServiceInterface, typename Service, typename Repo>
void prepareFeature(std::shared_ptr<Repo> repository)
{
    sl.registerLazySingleton<RepoInterface>([repository] { return repository; });
    auto looked = sl.get<RepoInterface>();
    auto service = std::make_shared<Service>(looked);
    sl.registerLazySingleton<ServiceInterface>([service] { return service; });
}

template<typename Service, typename RepoInterface>
void registerServiceClass()
{
    sl.registerLazySingleton<Service>([] { return std::make_shared<Service>(sl.get<RepoInterface>()); });
}

} // namespace

QCoro::Task<bool> init(QString *error)
{
    // 1. The settings store, with the login token in the credential store.
    QString loadError;
    std::shared_ptr<SettingsStore> settings = SettingsStore::load(&loadError);
    if (!settings) {
        if (error)
            *error = loadError;
        co_return false;
    }
    auto secrets = std::make_shared<SecretStore>();
    const QStringList secretKeys{QString::fromLatin1(AppConstants::userLoginToken)};
    co_await secrets->load(secretKeys);
    settings->attachSecrets(secrets, secretKeys);
    sl.registerLazySingleton<SettingsStore>([settings] { return settings; });

    // 2. Shared infrastructure.
    sl.registerLazySingleton<HttpTransport>([] { return std::make_shared<HttpTransport>(); });
    sl.registerLazySingleton<LoggingInterceptor>([] { return std::make_shared<LoggingInterceptor>(200); });
    sl.registerLazySingleton<DioClient>([] {
        auto store = sl.get<SettingsStore>();
        return std::make_shared<DioClient>(AppConstants::baseUrl(*store), sl.get<HttpTransport>(),
                                           sl.get<LoggingInterceptor>(), store);
    });

    // 3. Repositories by class.
    sl.registerLazySingleton<AuthRepository>(
        [] { return std::make_shared<AuthRepository>(sl.get<DioClient>(), sl.get<SettingsStore>()); });

    // 4. Controllers: a new one on every lookup (the state scope keeps one each).
    sl.registerFactory<AuthController>(
        [] { return std::make_shared<AuthController>(sl.get<AuthServiceInterface>()); });

    // 5. Repositories and services by interface, in feature order.
    prepareFeature<AuthRepoInterface, AuthServiceInterface, AuthService>(
        std::make_shared<AuthRepository>(sl.get<DioClient>(), sl.get<SettingsStore>()));

    // 6. Services by class.
    registerServiceClass<AuthService, AuthRepoInterface>();

    co_return true;
}
