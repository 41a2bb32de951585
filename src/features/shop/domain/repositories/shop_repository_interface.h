#pragma once
#include "common/models/clearance_search_query.h"
#include "interface/repo_interface.h"

#include <optional>

// The shop feature's requests and their cached rows.
class ShopRepositoryInterface : public RepositoryInterface<Json>
{
public:
    virtual QCoro::Task<ApiResponse> getSellerList(QString type, int offset) = 0;
    virtual QCoro::Task<ApiResponse> getMoreStore() = 0;
    // get(sellerId): the header of one shop.
    virtual QCoro::Task<ApiResponse> getClearanceShopProductList(QString offerType, QString offset, QString sellerId) = 0;
    virtual QCoro::Task<ApiResponse> getClearanceSearchProduct(QString sellerId, QString offset, QString productId,
                                                               ClearanceSearchQuery query, QString offerType) = 0;
    // The stored body of an end point; none when there is no readable one.
    virtual QCoro::Task<std::optional<JsonDocument>> getCachedResponse(QString endPoint) = 0;
    // Stores an answer as the row of an end point, without credential keys; false when
    // it failed.
    virtual QCoro::Task<bool> cacheResponse(QString endPoint, HttpResponse response) = 0;
};
