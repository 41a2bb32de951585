/*
 * Stands between the flash deal's controller and its repository: the deal, its products and the
 * cached rows are all requested through the repository interface, and the task it gives is
 * returned without being awaited here.
 */
#pragma once
#include "features/deal/domain/services/flash_deal_service_interface.h"

#include <memory>

// Forwards to the repository unchanged.
class FlashDealService final : public FlashDealServiceInterface
{
public:
    // The repository must not be null, since the methods dereference it unchecked.
    explicit FlashDealService(std::shared_ptr<FlashDealRepositoryInterface> repo) : m_repo(std::move(repo)) {}

    QCoro::Task<ApiResponse> getFlashDeal() override { return m_repo->getFlashDeal(); }
    QCoro::Task<ApiResponse> get(QString id) override { return m_repo->get(std::move(id)); }
    QCoro::Task<std::optional<JsonDocument>> getCachedResponse(QString endPoint) override
    {
        return m_repo->getCachedResponse(std::move(endPoint));
    }
    QCoro::Task<bool> cacheResponse(QString endPoint, HttpResponse response) override
    {
        return m_repo->cacheResponse(std::move(endPoint), std::move(response));
    }

private:
    std::shared_ptr<FlashDealRepositoryInterface> m_repo;
};
