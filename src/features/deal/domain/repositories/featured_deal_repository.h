/*
 * Declares the featured deals' repository, which pairs a shared HTTP client with a response cache.
 */
#pragma once
#include "data/local/response_cache.h"
#include "features/deal/domain/repositories/featured_deal_repository_interface.h"

#include <memory>

class DioClient;

class FeaturedDealRepository final : public FeaturedDealRepositoryInterface
{
public:
    /* The cache has a default, so a caller such as the module's factory passes the client alone. */
    explicit FeaturedDealRepository(std::shared_ptr<DioClient> dioClient, ResponseCache cache = {});

    QCoro::Task<ApiResponse> getFeaturedDeal() override;
    QCoro::Task<std::optional<JsonDocument>> getCachedResponse(QString endPoint) override;
    QCoro::Task<bool> cacheResponse(QString endPoint, HttpResponse response) override;

private:
    std::shared_ptr<DioClient> m_dio;
    ResponseCache m_cache;
};
