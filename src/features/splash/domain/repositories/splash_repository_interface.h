#pragma once
#include "interface/repo_interface.h"
#include <optional>

// The configuration request, its cached copy, and the two settings the splash flow
// owns ("intro", "currency").
class SplashRepositoryInterface : public RepositoryInterface<Json>
{
public:
    virtual QCoro::Task<ApiResponse> getConfig() = 0;
    // The stored copy of the configuration's answer; none when there is no readable one.
    virtual QCoro::Task<std::optional<JsonDocument>> getCachedConfig() = 0;
    // Stores a fetched answer as the copy for the next start; false when it failed.
    virtual QCoro::Task<bool> cacheConfig(HttpResponse response) = 0;
    virtual QString getCurrency() const = 0;
    virtual void setCurrency(QString currencyCode) = 0;
    virtual QCoro::Task<void> initSharedData() = 0;
    virtual std::optional<bool> showIntro() const = 0;
    virtual void disableIntro() = 0;
};
