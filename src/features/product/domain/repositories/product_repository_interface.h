#pragma once
#include "features/product/enums/product_type.h"
#include "common/models/clearance_search_query.h"
#include "interface/repo_interface.h"

#include <optional>

// The catalogue's product lists that belong to no one shop, and their cached rows.
class ProductRepositoryInterface : public RepositoryInterface<Json>
{
public:
    // A page of a home tab list.
    virtual QCoro::Task<ApiResponse> getFilteredProductList(QString page, ProductType productType) = 0;
    virtual QCoro::Task<ApiResponse> getFeaturedProductList(QString page) = 0;
    // Always page 1, whatever is passed.
    virtual QCoro::Task<ApiResponse> getLatestProductList(QString page) = 0;
    virtual QCoro::Task<ApiResponse> getBrandOrCategoryProductList(bool isBrand, QString id) = 0;
    // Always page 1, whatever is passed.
    virtual QCoro::Task<ApiResponse> getClearanceAllProductList(QString page) = 0;
    virtual QCoro::Task<ApiResponse> getClearanceSearchProducts(int page, ClearanceSearchQuery query) = 0;
    virtual QCoro::Task<ApiResponse> getJustForYouProductList() = 0;
    virtual QCoro::Task<ApiResponse> getFindWhatYouNeed() = 0;
    virtual QCoro::Task<ApiResponse> getRecommendedProduct() = 0;
    virtual QCoro::Task<ApiResponse> getHomeCategoryProductList() = 0;
    virtual QCoro::Task<ApiResponse> getMostSearchingProductList(int page) = 0;
    virtual QCoro::Task<ApiResponse> getMostDemandedProduct() = 0;
    virtual QCoro::Task<ApiResponse> getRelatedProductList(QString productId) = 0;
    // The stored body of an end point; none when there is no readable one.
    virtual QCoro::Task<std::optional<JsonDocument>> getCachedResponse(QString endPoint) = 0;
    // Stores an answer as the row of an end point (inserted or replaced); false when it
    // failed.
    virtual QCoro::Task<bool> cacheResponse(QString endPoint, HttpResponse response) = 0;
};
