/*
 * Fetches the configuration over the network, keeps a copy of the response in a cache, and holds
 * the currency code and the intro flag in the settings store. The configuration's address is also
 * the cache key, so getCachedConfig() and cacheConfig() must go on using the same one.
 */
#include "features/splash/domain/repositories/splash_repository.h"
#include "data/datasource/remote/dio/dio_client.h"
#include "data/local/settings_store.h"
#include "utill/app_constants.h"

namespace K = AppConstants;

SplashRepository::SplashRepository(std::shared_ptr<DioClient> dioClient, std::shared_ptr<SettingsStore> settings,
                                   ResponseCache cache)
    : m_dio(std::move(dioClient)), m_settings(std::move(settings)), m_cache(cache)
{
}

QCoro::Task<ApiResponse> SplashRepository::getConfig()
{
    DioResult result = co_await m_dio->get(QString::fromLatin1(K::configUri));
    co_return ApiResponse::fromResult(std::move(result));
}

QCoro::Task<std::optional<JsonDocument>> SplashRepository::getCachedConfig()
{
    // Not a coroutine itself: the cache's task goes straight to the caller.
    return m_cache.read(QString::fromLatin1(K::configUri), m_dio->requestLanguage());
}

QCoro::Task<bool> SplashRepository::cacheConfig(HttpResponse response)
{
    return m_cache.write(QString::fromLatin1(K::configUri), std::move(response));
}

QString SplashRepository::getCurrency() const
{
    // A code never saved and an empty one look the same to the caller: no choice made.
    return m_settings->getString(QString::fromLatin1(K::currency)).value_or(QString());
}

void SplashRepository::setCurrency(QString currencyCode)
{
    m_settings->setString(QString::fromLatin1(K::currency), currencyCode);
}

QCoro::Task<void> SplashRepository::initSharedData()
{
    // First run only: values the user already has are never overwritten.
    if (!m_settings->containsKey(QString::fromLatin1(K::intro)))
        m_settings->setBool(QString::fromLatin1(K::intro), true);
    if (!m_settings->containsKey(QString::fromLatin1(K::currency)))
        m_settings->setString(QString::fromLatin1(K::currency), QString());
    // Nothing is awaited; this statement makes the function a coroutine, which its Task result
    // needs.
    co_return;
}

std::optional<bool> SplashRepository::showIntro() const
{
    return m_settings->getBool(QString::fromLatin1(K::intro));
}

void SplashRepository::disableIntro()
{
    m_settings->setBool(QString::fromLatin1(K::intro), false);
}
