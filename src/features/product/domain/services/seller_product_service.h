/*
 * Puts a service in front of the shop list repository without changing arguments or results. Since
 * the repository's tasks are returned directly, an invalid seller id comes back as its error
 * response, and the cache is used only when a caller asks for it.
 */
#pragma once
#include "features/product/domain/services/seller_product_service_interface.h"

#include <memory>

// Forwards to the repository one to one.
class SellerProductService final : public SellerProductServiceInterface
{
public:
    // Takes shared ownership; a null repository would fail at the first call, not here.
    explicit SellerProductService(std::shared_ptr<SellerProductRepositoryInterface> repo) : m_repo(std::move(repo)) {}

    QCoro::Task<ApiResponse> getSellerProductList(QString sellerId, QString offset, QString productId,
                                                  SellerProductFilters filters) override
    {
        // All four arguments are taken by value and moved on, filters included, so the strings are
        // not copied again at this step.
        return m_repo->getSellerProductList(std::move(sellerId), std::move(offset), std::move(productId),
                                            std::move(filters));
    }
    QCoro::Task<ApiResponse> getSellerWiseRecomendedProductList(QString sellerId, QString offset) override
    {
        return m_repo->getSellerWiseRecomendedProductList(std::move(sellerId), std::move(offset));
    }
    QCoro::Task<ApiResponse> getSellerWiseFeaturedProductList(QString sellerId, QString offset) override
    {
        return m_repo->getSellerWiseFeaturedProductList(std::move(sellerId), std::move(offset));
    }
    QCoro::Task<ApiResponse> getSellerWiseBestSellingProductList(QString sellerId, QString offset) override
    {
        return m_repo->getSellerWiseBestSellingProductList(std::move(sellerId), std::move(offset));
    }
    QCoro::Task<ApiResponse> getShopAgainFromRecentStoreList() override
    {
        // The one list here without a seller id, so the repository's id check plays no part in it.
        return m_repo->getShopAgainFromRecentStoreList();
    }
    QCoro::Task<std::optional<JsonDocument>> getCachedResponse(QString endPoint) override
    {
        return m_repo->getCachedResponse(std::move(endPoint));
    }
    QCoro::Task<bool> cacheResponse(QString endPoint, HttpResponse response) override
    {
        // Returns the repository's outcome as it is; false means that the row was not stored.
        return m_repo->cacheResponse(std::move(endPoint), std::move(response));
    }

private:
    std::shared_ptr<SellerProductRepositoryInterface> m_repo;
};
