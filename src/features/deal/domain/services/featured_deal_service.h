/*
 * Stands between the featured deals' controller and their repository: each call goes straight to
 * the repository interface and its task is returned as it is, so results and errors arrive
 * untouched.
 */
#pragma once
#include "features/deal/domain/services/featured_deal_service_interface.h"

#include <memory>

// Forwards to the repository unchanged.
class FeaturedDealService final : public FeaturedDealServiceInterface
{
public:
    // The repository must not be null, since the methods dereference it unchecked.
    explicit FeaturedDealService(std::shared_ptr<FeaturedDealRepositoryInterface> repo) : m_repo(std::move(repo)) {}

    QCoro::Task<ApiResponse> getFeaturedDeal() override { return m_repo->getFeaturedDeal(); }
    QCoro::Task<std::optional<JsonDocument>> getCachedResponse(QString endPoint) override
    {
        return m_repo->getCachedResponse(std::move(endPoint));
    }
    QCoro::Task<bool> cacheResponse(QString endPoint, HttpResponse response) override
    {
        return m_repo->cacheResponse(std::move(endPoint), std::move(response));
    }

private:
    std::shared_ptr<FeaturedDealRepositoryInterface> m_repo;
};
