/*
 * Sets what the flash deal's controller may ask of its service: the deal first, then the products
 * by the id that deal carries, and the cached responses by endpoint.
 */
#pragma once
#include "features/deal/domain/repositories/flash_deal_repository_interface.h"

#include <QCoro/QCoroTask>
#include <optional>

class FlashDealServiceInterface
{
public:
    virtual ~FlashDealServiceInterface() = default;
    virtual QCoro::Task<ApiResponse> getFlashDeal() = 0;
    // The deal's products, by the deal's id in decimal.
    virtual QCoro::Task<ApiResponse> get(QString id) = 0;
    virtual QCoro::Task<std::optional<JsonDocument>> getCachedResponse(QString endPoint) = 0;
    virtual QCoro::Task<bool> cacheResponse(QString endPoint, HttpResponse response) = 0;
};
