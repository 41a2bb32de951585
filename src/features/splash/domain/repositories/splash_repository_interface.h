#pragma once
#include "interface/repo_interface.h"
#include <optional>

// The configuration request and the two settings the splash flow owns ("intro",
// "currency").
class SplashRepositoryInterface : public RepositoryInterface<Json>
{
public:
    virtual QCoro::Task<ApiResponse> getConfig() = 0;
    virtual QString getCurrency() const = 0;
    virtual void setCurrency(QString currencyCode) = 0;
    virtual QCoro::Task<void> initSharedData() = 0;
    virtual std::optional<bool> showIntro() const = 0;
    virtual void disableIntro() = 0;
};
