/*
 * Passes each call straight on to the shared repository and keeps no state beyond that pointer.
 * The asynchronous calls return the repository's own task instead of awaiting it, so results and
 * exceptions arrive unchanged.
 */
#pragma once
#include "features/splash/domain/repositories/splash_repository_interface.h"
#include "features/splash/domain/services/splash_service_interface.h"
#include <memory>

// Forwards to the repository.
class SplashService final : public SplashServiceInterface
{
public:
    // `repo` must not be null: every method dereferences it without a check.
    explicit SplashService(std::shared_ptr<SplashRepositoryInterface> repo) : m_repo(std::move(repo)) {}

    QCoro::Task<ApiResponse> getConfig() override { return m_repo->getConfig(); }
    QCoro::Task<std::optional<JsonDocument>> getCachedConfig() override { return m_repo->getCachedConfig(); }
    // The response is taken by value and moved on.
    QCoro::Task<bool> cacheConfig(HttpResponse response) override { return m_repo->cacheConfig(std::move(response)); }
    QString getCurrency() const override { return m_repo->getCurrency(); }
    void setCurrency(QString currencyCode) override { m_repo->setCurrency(std::move(currencyCode)); }
    QCoro::Task<void> initSharedData() override { return m_repo->initSharedData(); }
    std::optional<bool> showIntro() const override { return m_repo->showIntro(); }
    void disableIntro() override { m_repo->disableIntro(); }

private:
    std::shared_ptr<SplashRepositoryInterface> m_repo;
};
