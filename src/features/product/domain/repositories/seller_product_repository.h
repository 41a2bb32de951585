/*
 * Declares the shop list repository, built on the same pairing of a shared HTTP client and a
 * response cache as the catalogue's.
 */
#pragma once
#include "data/local/response_cache.h"
#include "features/product/domain/repositories/seller_product_repository_interface.h"

#include <memory>

/* Only a shared_ptr to it is held here, so the full type is left to the source file. */
class DioClient;

class SellerProductRepository final : public SellerProductRepositoryInterface
{
public:
    explicit SellerProductRepository(std::shared_ptr<DioClient> dioClient, ResponseCache cache = {});

    /* The seller id stays text up to the implementation, which turns a non-integer into an error
       response. */
    QCoro::Task<ApiResponse> getSellerProductList(QString sellerId, QString offset, QString productId,
                                                  SellerProductFilters filters) override;
    QCoro::Task<ApiResponse> getSellerWiseRecomendedProductList(QString sellerId, QString offset) override;
    QCoro::Task<ApiResponse> getSellerWiseFeaturedProductList(QString sellerId, QString offset) override;
    QCoro::Task<ApiResponse> getSellerWiseBestSellingProductList(QString sellerId, QString offset) override;
    QCoro::Task<ApiResponse> getShopAgainFromRecentStoreList() override;
    QCoro::Task<std::optional<JsonDocument>> getCachedResponse(QString endPoint) override;
    QCoro::Task<bool> cacheResponse(QString endPoint, HttpResponse response) override;

private:
    /* Common body of the three seller-wise lists; list is their last path segment. */
    QCoro::Task<ApiResponse> getSellerWiseList(QString sellerId, QString list, QString offset);

    /* Must be non-null, as requests and cache reads both go through it. */
    std::shared_ptr<DioClient> m_dio;
    ResponseCache m_cache;
};
