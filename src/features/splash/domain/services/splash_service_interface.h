/*
 * Abstract form of the splash operations that SplashController is constructed with, so the
 * controller depends on neither the repository nor the forwarding class.
 */
#pragma once
#include "data/model/api_response.h"
#include <QCoro/QCoroTask>
#include <optional>

class SplashServiceInterface
{
public:
    /* Lets an implementation be destroyed through this interface. */
    virtual ~SplashServiceInterface() = default;
    virtual QCoro::Task<ApiResponse> getConfig() = 0;
    virtual QCoro::Task<std::optional<JsonDocument>> getCachedConfig() = 0;
    virtual QCoro::Task<bool> cacheConfig(HttpResponse response) = 0;
    virtual QString getCurrency() const = 0;
    virtual void setCurrency(QString currencyCode) = 0;
    virtual QCoro::Task<void> initSharedData() = 0;
    virtual std::optional<bool> showIntro() const = 0;
    virtual void disableIntro() = 0;
};
