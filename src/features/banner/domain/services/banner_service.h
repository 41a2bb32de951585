/*
 * Stands between the controller and the repository. Its methods return the repository's task
 * directly instead of awaiting it, and strings and responses are moved along rather than copied
 * again.
 */
#pragma once
#include "features/banner/domain/services/banner_service_interface.h"

#include <memory>

// Forwards to the repository unchanged.
class BannerService final : public BannerServiceInterface
{
public:
    explicit BannerService(std::shared_ptr<BannerRepositoryInterface> repo) : m_repo(std::move(repo)) {}

    QCoro::Task<ApiResponse> getList() override { return m_repo->getList(); }
    QCoro::Task<std::optional<JsonDocument>> getCachedResponse(QString endPoint) override
    {
        return m_repo->getCachedResponse(std::move(endPoint));
    }
    QCoro::Task<bool> cacheResponse(QString endPoint, HttpResponse response) override
    {
        return m_repo->cacheResponse(std::move(endPoint), std::move(response));
    }

private:
    // Shared ownership keeps the repository alive as long as this service.
    std::shared_ptr<BannerRepositoryInterface> m_repo;
};
