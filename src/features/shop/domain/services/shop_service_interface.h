/*
 * Sets out what the shop's callers can ask for: seller lists, one shop's header, clearance
 * products and the cached rows. It mirrors the repository's calls.
 */
#pragma once
#include "features/shop/domain/repositories/shop_repository_interface.h"

#include <QCoro/QCoroTask>
#include <optional>

class ShopServiceInterface
{
public:
    virtual ~ShopServiceInterface() = default;
    virtual QCoro::Task<ApiResponse> getSellerList(QString type, int offset) = 0;
    virtual QCoro::Task<ApiResponse> getMoreStore() = 0;
    virtual QCoro::Task<ApiResponse> get(QString sellerId) = 0;
    /* No offer type here, unlike the repository's method: the implementation supplies it. The
       offset comes before the seller id. */
    virtual QCoro::Task<ApiResponse> getClearanceShopProductList(QString offset, QString sellerId) = 0;
    virtual QCoro::Task<ApiResponse> getClearanceSearchProduct(QString sellerId, QString offset,
                                                               ClearanceSearchQuery query) = 0;
    virtual QCoro::Task<std::optional<JsonDocument>> getCachedResponse(QString endPoint) = 0;
    virtual QCoro::Task<bool> cacheResponse(QString endPoint, HttpResponse response) = 0;
};
