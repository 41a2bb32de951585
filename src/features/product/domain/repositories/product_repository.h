/*
 * Declares the catalogue repository that pairs a shared HTTP client with a response cache. The
 * list methods go to the client and the last two public methods to the cache, so a caller decides
 * when to use which.
 */
#pragma once
#include "data/local/response_cache.h"
#include "features/product/domain/repositories/product_repository_interface.h"

#include <memory>

/* A forward declaration is enough, as the client is only held by shared_ptr here; the source file
   includes the full type. */
class DioClient;

class ProductRepository final : public ProductRepositoryInterface
{
public:
    /* Leaving out the cache gives a default-constructed one, so wiring needs to supply the client
       alone. */
    explicit ProductRepository(std::shared_ptr<DioClient> dioClient, ResponseCache cache = {});

    QCoro::Task<ApiResponse> getFilteredProductList(QString page, ProductType productType) override;
    QCoro::Task<ApiResponse> getFeaturedProductList(QString page) override;
    QCoro::Task<ApiResponse> getLatestProductList(QString page) override;
    QCoro::Task<ApiResponse> getBrandOrCategoryProductList(bool isBrand, QString id) override;
    QCoro::Task<ApiResponse> getClearanceAllProductList(QString page) override;
    QCoro::Task<ApiResponse> getClearanceSearchProducts(int page, ClearanceSearchQuery query) override;
    QCoro::Task<ApiResponse> getJustForYouProductList() override;
    QCoro::Task<ApiResponse> getFindWhatYouNeed() override;
    QCoro::Task<ApiResponse> getRecommendedProduct() override;
    QCoro::Task<ApiResponse> getHomeCategoryProductList() override;
    QCoro::Task<ApiResponse> getMostSearchingProductList(int page) override;
    QCoro::Task<ApiResponse> getMostDemandedProduct() override;
    QCoro::Task<ApiResponse> getRelatedProductList(QString productId) override;
    QCoro::Task<std::optional<JsonDocument>> getCachedResponse(QString endPoint) override;
    QCoro::Task<bool> cacheResponse(QString endPoint, HttpResponse response) override;

private:
    /* The common GET step; the clearance search bypasses it because it posts. */
    QCoro::Task<ApiResponse> send(QString path);

    /* Shared with whoever else holds the client, and required to be non-null. */
    std::shared_ptr<DioClient> m_dio;
    ResponseCache m_cache;
};
