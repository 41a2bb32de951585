/*
 * Declares the implementation of the shop's requests over an HTTP client and a response cache. The
 * two members are independent: requests use the client, and the cache calls use the cache, with
 * the client asked only for the language of a read.
 */
#pragma once
#include "data/local/response_cache.h"
#include "features/shop/domain/repositories/shop_repository_interface.h"

#include <memory>

class DioClient;

class ShopRepository final : public ShopRepositoryInterface
{
public:
    explicit ShopRepository(std::shared_ptr<DioClient> dioClient, ResponseCache cache = {});

    QCoro::Task<ApiResponse> getSellerList(QString type, int offset) override;
    QCoro::Task<ApiResponse> getMoreStore() override;
    QCoro::Task<ApiResponse> get(QString sellerId) override;
    QCoro::Task<ApiResponse> getClearanceShopProductList(QString offerType, QString offset, QString sellerId) override;
    QCoro::Task<ApiResponse> getClearanceSearchProduct(QString sellerId, QString offset, QString productId,
                                                       ClearanceSearchQuery query, QString offerType) override;
    QCoro::Task<std::optional<JsonDocument>> getCachedResponse(QString endPoint) override;
    QCoro::Task<bool> cacheResponse(QString endPoint, HttpResponse response) override;

private:
    /* Must not be null, since each request dereferences it directly. */
    std::shared_ptr<DioClient> m_dio;
    ResponseCache m_cache;
};
