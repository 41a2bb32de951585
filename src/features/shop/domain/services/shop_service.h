/*
 * A thin layer between the shop's callers and its repository. Each call moves its arguments on and
 * returns the repository's task as it is, so errors and cached rows reach the caller unchanged. No
 * method awaits anything itself.
 */
#pragma once
#include "features/shop/domain/repositories/shop_endpoints.h"
#include "features/shop/domain/services/shop_service_interface.h"

#include <memory>

// Forwards to the repository, adding the clearance offer type and the empty product id.
class ShopService final : public ShopServiceInterface
{
public:
    explicit ShopService(std::shared_ptr<ShopRepositoryInterface> repo) : m_repo(std::move(repo)) {}

    QCoro::Task<ApiResponse> getSellerList(QString type, int offset) override
    {
        return m_repo->getSellerList(std::move(type), offset);
    }
    QCoro::Task<ApiResponse> getMoreStore() override { return m_repo->getMoreStore(); }
    QCoro::Task<ApiResponse> get(QString sellerId) override { return m_repo->get(std::move(sellerId)); }
    QCoro::Task<ApiResponse> getClearanceShopProductList(QString offset, QString sellerId) override
    {
        // The argument order changes here: the repository takes offer type, offset, seller id. All
        // three are QString, so a swapped pair would still compile.
        return m_repo->getClearanceShopProductList(ShopEndpoints::clearanceSale, std::move(offset), std::move(sellerId));
    }
    QCoro::Task<ApiResponse> getClearanceSearchProduct(QString sellerId, QString offset,
                                                       ClearanceSearchQuery query) override
    {
        // The empty QString fills the product id, third in the repository's order; the search is
        // then bound to no single product.
        return m_repo->getClearanceSearchProduct(std::move(sellerId), std::move(offset), QString(), std::move(query),
                                                 ShopEndpoints::clearanceSale);
    }
    QCoro::Task<std::optional<JsonDocument>> getCachedResponse(QString endPoint) override
    {
        return m_repo->getCachedResponse(std::move(endPoint));
    }
    QCoro::Task<bool> cacheResponse(QString endPoint, HttpResponse response) override
    {
        return m_repo->cacheResponse(std::move(endPoint), std::move(response));
    }

private:
    // Shared, so the repository lives at least as long as this service.
    std::shared_ptr<ShopRepositoryInterface> m_repo;
};
