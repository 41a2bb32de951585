/*
 * Sets what the featured deals' controller may ask of its service, so that the controller depends
 * on neither the repository nor the HTTP client.
 */
#pragma once
#include "features/deal/domain/repositories/featured_deal_repository_interface.h"

#include <QCoro/QCoroTask>
#include <optional>

class FeaturedDealServiceInterface
{
public:
    virtual ~FeaturedDealServiceInterface() = default;
    virtual QCoro::Task<ApiResponse> getFeaturedDeal() = 0;
    virtual QCoro::Task<std::optional<JsonDocument>> getCachedResponse(QString endPoint) = 0;
    virtual QCoro::Task<bool> cacheResponse(QString endPoint, HttpResponse response) = 0;
};
