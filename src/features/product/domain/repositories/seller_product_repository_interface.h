#pragma once
#include "interface/repo_interface.h"

#include <optional>

namespace SellerProductEndpoints {
// The shop-again list's request, and its cached row.
inline const QString shopAgain = QStringLiteral("/api/v1/products/shop-again-product");
} // namespace SellerProductEndpoints

// What a shop's product list asks for besides the shop, the page and the product left
// out. A value not given is sent as the text "null"; id lists are the JSON text of an
// array of ids ("[]" for none).
struct SellerProductFilters
{
    std::optional<QString> search = QString();
    std::optional<QString> categoryIds;
    std::optional<QString> brandIds;
    std::optional<QString> authorIds;
    std::optional<QString> publishingIds;
    std::optional<QString> productType; // "all", "physical" or "digital"
};

// The product lists of one shop, and the products of shops the customer bought from.
class SellerProductRepositoryInterface : public RepositoryInterface<Json>
{
public:
    virtual QCoro::Task<ApiResponse> getSellerProductList(QString sellerId, QString offset, QString productId,
                                                          SellerProductFilters filters) = 0;
    virtual QCoro::Task<ApiResponse> getSellerWiseRecomendedProductList(QString sellerId, QString offset) = 0;
    virtual QCoro::Task<ApiResponse> getSellerWiseFeaturedProductList(QString sellerId, QString offset) = 0;
    virtual QCoro::Task<ApiResponse> getSellerWiseBestSellingProductList(QString sellerId, QString offset) = 0;
    virtual QCoro::Task<ApiResponse> getShopAgainFromRecentStoreList() = 0;
    // The stored body of an end point; none when there is no readable one.
    virtual QCoro::Task<std::optional<JsonDocument>> getCachedResponse(QString endPoint) = 0;
    // Stores an answer as the row of an end point (inserted or replaced); false when it
    // failed.
    virtual QCoro::Task<bool> cacheResponse(QString endPoint, HttpResponse response) = 0;
};
