/*
 * Sets out the shop list calls the seller product controller depends on, in the same shape as the
 * repository interface they are forwarded to.
 */
#pragma once
#include "features/product/domain/repositories/seller_product_repository_interface.h"

#include <QCoro/QCoroTask>
#include <optional>

class SellerProductServiceInterface
{
public:
    /* Lets an implementation be destroyed correctly through a pointer to this interface. */
    virtual ~SellerProductServiceInterface() = default;
    /* sellerId is text here; an implementation has to cope with one that is no integer. */
    virtual QCoro::Task<ApiResponse> getSellerProductList(QString sellerId, QString offset, QString productId,
                                                          SellerProductFilters filters) = 0;
    virtual QCoro::Task<ApiResponse> getSellerWiseRecomendedProductList(QString sellerId, QString offset) = 0;
    virtual QCoro::Task<ApiResponse> getSellerWiseFeaturedProductList(QString sellerId, QString offset) = 0;
    virtual QCoro::Task<ApiResponse> getSellerWiseBestSellingProductList(QString sellerId, QString offset) = 0;
    virtual QCoro::Task<ApiResponse> getShopAgainFromRecentStoreList() = 0;
    virtual QCoro::Task<std::optional<JsonDocument>> getCachedResponse(QString endPoint) = 0;
    virtual QCoro::Task<bool> cacheResponse(QString endPoint, HttpResponse response) = 0;
};
