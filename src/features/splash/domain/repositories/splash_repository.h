/*
 * Declares the splash flow's data access, which shares one HTTP client and one settings store with
 * their other holders and keeps its response cache by value.
 */
#pragma once
#include "data/local/response_cache.h"
#include "features/splash/domain/repositories/splash_repository_interface.h"
#include <memory>

class DioClient;
class SettingsStore;

class SplashRepository final : public SplashRepositoryInterface
{
public:
    /* `cache` may be left out, as the module's registration does; the repository then works with a
       default-constructed ResponseCache. */
    SplashRepository(std::shared_ptr<DioClient> dioClient, std::shared_ptr<SettingsStore> settings,
                     ResponseCache cache = {});

    QCoro::Task<ApiResponse> getConfig() override;
    QCoro::Task<std::optional<JsonDocument>> getCachedConfig() override;
    QCoro::Task<bool> cacheConfig(HttpResponse response) override;
    QString getCurrency() const override;
    void setCurrency(QString currencyCode) override;
    QCoro::Task<void> initSharedData() override;
    std::optional<bool> showIntro() const override;
    void disableIntro() override;

private:
    std::shared_ptr<DioClient> m_dio;
    std::shared_ptr<SettingsStore> m_settings;
    ResponseCache m_cache;
};
