/*
 * Stands between the product controller and the repository and adds no logic of its own beyond
 * fixing two page arguments. Each method hands back the repository's task as it is, so errors,
 * including the one for an invalid page, reach the caller unchanged. Caching is forwarded as well
 * and is never triggered by a list call here.
 */
#pragma once
#include "features/product/domain/services/product_service_interface.h"

#include <memory>

// Forwards to the repository; the latest and the clearance lists always ask for page 1.
class ProductService final : public ProductServiceInterface
{
public:
    // The repository is shared and must not be null, since every method dereferences it without a
    // test.
    explicit ProductService(std::shared_ptr<ProductRepositoryInterface> repo) : m_repo(std::move(repo)) {}

    QCoro::Task<ApiResponse> getFilteredProductList(QString page, ProductType productType) override
    {
        // The method is no coroutine: the page is moved into the repository's by-value parameter,
        // so nothing here has to outlive the call.
        return m_repo->getFilteredProductList(std::move(page), productType);
    }
    QCoro::Task<ApiResponse> getFeaturedProductList(QString page) override
    {
        return m_repo->getFeaturedProductList(std::move(page));
    }
    // The service's signature has no page; "1" fills the parameter that the repository's still
    // has.
    QCoro::Task<ApiResponse> getLatestProductList() override { return m_repo->getLatestProductList(QStringLiteral("1")); }
    QCoro::Task<ApiResponse> getBrandOrCategoryProductList(bool isBrand, QString id) override
    {
        return m_repo->getBrandOrCategoryProductList(isBrand, std::move(id));
    }
    QCoro::Task<ApiResponse> getClearanceAllProductList() override
    {
        // As with the latest list, the page is fixed here and cannot be chosen by a caller.
        return m_repo->getClearanceAllProductList(QStringLiteral("1"));
    }
    QCoro::Task<ApiResponse> getClearanceSearchProducts(int page, ClearanceSearchQuery query) override
    {
        return m_repo->getClearanceSearchProducts(page, std::move(query));
    }
    QCoro::Task<ApiResponse> getJustForYouProductList() override { return m_repo->getJustForYouProductList(); }
    QCoro::Task<ApiResponse> getFindWhatYouNeed() override { return m_repo->getFindWhatYouNeed(); }
    QCoro::Task<ApiResponse> getRecommendedProduct() override { return m_repo->getRecommendedProduct(); }
    QCoro::Task<ApiResponse> getHomeCategoryProductList() override { return m_repo->getHomeCategoryProductList(); }
    QCoro::Task<ApiResponse> getMostSearchingProductList(int page) override
    {
        return m_repo->getMostSearchingProductList(page);
    }
    QCoro::Task<ApiResponse> getMostDemandedProduct() override { return m_repo->getMostDemandedProduct(); }
    QCoro::Task<ApiResponse> getRelatedProductList(QString productId) override
    {
        return m_repo->getRelatedProductList(std::move(productId));
    }
    QCoro::Task<std::optional<JsonDocument>> getCachedResponse(QString endPoint) override
    {
        // An empty optional from the repository is passed on, leaving the caller to decide whether
        // to ask the network.
        return m_repo->getCachedResponse(std::move(endPoint));
    }
    QCoro::Task<bool> cacheResponse(QString endPoint, HttpResponse response) override
    {
        // The response is moved along, so a caller that still needs it has to pass a copy.
        return m_repo->cacheResponse(std::move(endPoint), std::move(response));
    }

private:
    std::shared_ptr<ProductRepositoryInterface> m_repo;
};
