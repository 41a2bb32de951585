/*
 * Fetches the product lists of one shop and the shop-again list, and gives access to their cached
 * rows. A shop request starts by parsing the seller id; a failed parse ends the call with an error
 * response before the client is used. Otherwise the path is built from the parsed integer and the
 * query from a shared beginning, to which the filtered list adds its own entries. The three
 * seller-wise lists differ only in the last path segment and share one helper.
 */
#include "features/product/domain/repositories/seller_product_repository.h"

#include "data/datasource/remote/dio/dio_client.h"
#include "features/product/domain/repositories/product_endpoints.h"

namespace {

// A seller id that is no integer never becomes part of a path.
ApiResponse invalidSellerId(const QString &text)
{
    return ApiResponse::withError(QStringLiteral("Invalid seller id: %1").arg(text));
}

// Keeps the key in the query when a filter is unset: no brands chosen sends brand_ids with the
// text "null". A filter that holds an empty string is still a value and is passed as it is.
QString orNull(const std::optional<QString> &value) { return value.value_or(QStringLiteral("null")); }

// Every shop list starts its query alike.
QueryParams pageQuery(const QString &offset)
{
    // The offset goes in as given; of the arguments, only the seller id is checked in this file.
    QueryParams query;
    query.append({QStringLiteral("guest_id"), QStringLiteral("1")});
    query.append({QStringLiteral("limit"), QStringLiteral("10")});
    query.append({QStringLiteral("offset"), offset});
    return query;
}

} // namespace

SellerProductRepository::SellerProductRepository(std::shared_ptr<DioClient> dioClient, ResponseCache cache)
    : m_dio(std::move(dioClient)), m_cache(cache)
{
}

QCoro::Task<ApiResponse> SellerProductRepository::getSellerProductList(QString sellerId, QString offset,
                                                                       QString productId, SellerProductFilters filters)
{
    const std::optional<qint64> id = ProductEndpoints::sellerId(sellerId);
    // Has to precede the use of *id below, since dereferencing an empty optional is undefined
    // behaviour.
    if (!id)
        co_return invalidSellerId(sellerId);
    // Every value is encoded: a typed "&", "#" or "+" stays part of its own value.
    QueryParams query = pageQuery(offset);
    query.append({QStringLiteral("search"), orNull(filters.search)});
    query.append({QStringLiteral("category"), orNull(filters.categoryIds)});
    query.append({QStringLiteral("brand_ids"), orNull(filters.brandIds)});
    // productId is no optional, so it skips orNull and is sent just as the caller gave it.
    query.append({QStringLiteral("product_id"), productId});
    query.append({QStringLiteral("product_authors"), orNull(filters.authorIds)});
    query.append({QStringLiteral("publishing_houses"), orNull(filters.publishingIds)});
    query.append({QStringLiteral("product_type"), orNull(filters.productType)});
    // The path carries the parsed number, not the caller's text: "007" asks for seller 7.
    DioResult result = co_await m_dio->get(ProductEndpoints::sellerProducts(*id), query);
    co_return ApiResponse::fromResult(std::move(result));
}

// list is placed in the path without encoding, so it must be a ready path segment; the three
// callers pass fixed literals.
QCoro::Task<ApiResponse> SellerProductRepository::getSellerWiseList(QString sellerId, QString list, QString offset)
{
    const std::optional<qint64> id = ProductEndpoints::sellerId(sellerId);
    if (!id)
        co_return invalidSellerId(sellerId);
    // Seller 7 with "seller-featured-product" gives "/api/v1/seller/7/seller-featured-product".
    // The id goes in first and is only an integer, so it cannot bring in a placeholder for the
    // second arg to fill.
    const QString path = QStringLiteral("/api/v1/seller/%1/%2").arg(*id).arg(list);
    const QueryParams query = pageQuery(offset);
    DioResult result = co_await m_dio->get(path, query);
    co_return ApiResponse::fromResult(std::move(result));
}

QCoro::Task<ApiResponse> SellerProductRepository::getSellerWiseRecomendedProductList(QString sellerId, QString offset)
{
    // Returns the helper's task directly; a bad seller id is therefore reported by the helper, not
    // here.
    return getSellerWiseList(std::move(sellerId), QStringLiteral("seller-recommended-products"), std::move(offset));
}

QCoro::Task<ApiResponse> SellerProductRepository::getSellerWiseFeaturedProductList(QString sellerId, QString offset)
{
    return getSellerWiseList(std::move(sellerId), QStringLiteral("seller-featured-product"), std::move(offset));
}

QCoro::Task<ApiResponse> SellerProductRepository::getSellerWiseBestSellingProductList(QString sellerId, QString offset)
{
    return getSellerWiseList(std::move(sellerId), QStringLiteral("seller-best-selling-products"), std::move(offset));
}

QCoro::Task<ApiResponse> SellerProductRepository::getShopAgainFromRecentStoreList()
{
    // Needs no seller id and no query. The same constant names the list's cached row, so changing
    // it moves both.
    DioResult result = co_await m_dio->get(SellerProductEndpoints::shopAgain);
    co_return ApiResponse::fromResult(std::move(result));
}

QCoro::Task<std::optional<JsonDocument>> SellerProductRepository::getCachedResponse(QString endPoint)
{
    // Passes the client's present request language, so the lookup depends on the language as well
    // as on the end point.
    return m_cache.read(std::move(endPoint), m_dio->requestLanguage());
}

QCoro::Task<bool> SellerProductRepository::cacheResponse(QString endPoint, HttpResponse response)
{
    return m_cache.write(std::move(endPoint), std::move(response));
}
