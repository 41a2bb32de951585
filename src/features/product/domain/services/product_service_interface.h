/*
 * Sets out what the product controller may ask for, so that it depends on neither the repository
 * nor the HTTP client. The calls mirror the repository interface, except that the latest and
 * clearance lists take no page.
 */
#pragma once
#include "features/product/domain/repositories/product_repository_interface.h"

#include <QCoro/QCoroTask>
#include <optional>

class ProductServiceInterface
{
public:
    /* Virtual so that deleting an implementation through this interface runs its own destructor. */
    virtual ~ProductServiceInterface() = default;
    virtual QCoro::Task<ApiResponse> getFilteredProductList(QString page, ProductType productType) = 0;
    virtual QCoro::Task<ApiResponse> getFeaturedProductList(QString page) = 0;
    /* Callers cannot page through this list; the same goes for the clearance list below. */
    virtual QCoro::Task<ApiResponse> getLatestProductList() = 0;
    virtual QCoro::Task<ApiResponse> getBrandOrCategoryProductList(bool isBrand, QString id) = 0;
    virtual QCoro::Task<ApiResponse> getClearanceAllProductList() = 0;
    virtual QCoro::Task<ApiResponse> getClearanceSearchProducts(int page, ClearanceSearchQuery query) = 0;
    virtual QCoro::Task<ApiResponse> getJustForYouProductList() = 0;
    virtual QCoro::Task<ApiResponse> getFindWhatYouNeed() = 0;
    virtual QCoro::Task<ApiResponse> getRecommendedProduct() = 0;
    virtual QCoro::Task<ApiResponse> getHomeCategoryProductList() = 0;
    virtual QCoro::Task<ApiResponse> getMostSearchingProductList(int page) = 0;
    virtual QCoro::Task<ApiResponse> getMostDemandedProduct() = 0;
    virtual QCoro::Task<ApiResponse> getRelatedProductList(QString productId) = 0;
    virtual QCoro::Task<std::optional<JsonDocument>> getCachedResponse(QString endPoint) = 0;
    /* The result must be awaited to learn of a failed write, which is reported as false. */
    virtual QCoro::Task<bool> cacheResponse(QString endPoint, HttpResponse response) = 0;
};
