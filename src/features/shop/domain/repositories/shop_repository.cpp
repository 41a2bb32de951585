/*
 * Sends the shop's requests through the HTTP client and turns each result into an ApiResponse, so
 * a caller sees one answer type for success and failure. Methods that take a seller id as text
 * parse it first and answer with an error, without a request, when it is no integer. The cached
 * rows are a separate path: callers read and write them by end point, and no request here touches
 * the cache by itself.
 */
#include "features/shop/domain/repositories/shop_repository.h"

#include "data/datasource/remote/dio/dio_client.h"
#include "features/shop/domain/repositories/shop_endpoints.h"

namespace {

// A seller id that is no integer never becomes part of a path.
ApiResponse invalidSellerId(const QString &text)
{
    return ApiResponse::withError(QStringLiteral("Invalid seller id: %1").arg(text));
}

} // namespace

ShopRepository::ShopRepository(std::shared_ptr<DioClient> dioClient, ResponseCache cache)
    : m_dio(std::move(dioClient)), m_cache(cache)
{
}

// The arguments are taken by value because the coroutine goes on after its caller has moved on,
// once it suspends at the co_await.
QCoro::Task<ApiResponse> ShopRepository::getSellerList(QString type, int offset)
{
    DioResult result = co_await m_dio->get(ShopEndpoints::sellerList(type), ShopEndpoints::sellerListQuery(offset));
    co_return ApiResponse::fromResult(std::move(result));
}

QCoro::Task<ApiResponse> ShopRepository::getMoreStore()
{
    DioResult result = co_await m_dio->get(ShopEndpoints::moreStore());
    co_return ApiResponse::fromResult(std::move(result));
}

QCoro::Task<ApiResponse> ShopRepository::get(QString sellerId)
{
    const std::optional<qint64> id = ShopEndpoints::sellerId(sellerId);
    if (!id)
        co_return invalidSellerId(sellerId);
    QueryParams query;
    // The id is written back from the parsed number and not from the caller's text, so "007" is
    // sent as 7.
    query.append({QStringLiteral("seller_id"), QString::number(*id)});
    DioResult result = co_await m_dio->get(ShopEndpoints::sellerInfo(), query);
    co_return ApiResponse::fromResult(std::move(result));
}

QCoro::Task<ApiResponse> ShopRepository::getClearanceShopProductList(QString offerType, QString offset, QString sellerId)
{
    const std::optional<qint64> id = ShopEndpoints::sellerId(sellerId);
    if (!id)
        co_return invalidSellerId(sellerId);
    // Path and query come from the helpers that clearanceShopProducts joins into the cache key. A
    // parameter added to this call alone would make the key differ from the request.
    DioResult result = co_await m_dio->get(ShopEndpoints::sellerProducts(*id),
                                           ShopEndpoints::clearanceQuery(offset, offerType));
    co_return ApiResponse::fromResult(std::move(result));
}

QCoro::Task<ApiResponse> ShopRepository::getClearanceSearchProduct(QString sellerId, QString offset, QString productId,
                                                                   ClearanceSearchQuery search, QString offerType)
{
    const std::optional<qint64> id = ShopEndpoints::sellerId(sellerId);
    if (!id)
        co_return invalidSellerId(sellerId);
    // Same path as the clearance list, narrowed by the search filters. The query is built by hand
    // here, so a change to clearanceQuery does not reach it. An empty filter is appended like a
    // filled one.
    QueryParams query;
    query.append({QStringLiteral("guest_id"), QStringLiteral("1")});
    query.append({QStringLiteral("limit"), QString::number(ShopEndpoints::clearancePageSize)});
    query.append({QStringLiteral("offset"), offset});
    query.append({QStringLiteral("search"), search.search});
    query.append({QStringLiteral("category"), search.categoryIds});
    query.append({QStringLiteral("brand_ids"), search.brandIds});
    query.append({QStringLiteral("product_id"), productId});
    query.append({QStringLiteral("product_authors"), search.authorIds});
    query.append({QStringLiteral("publishing_houses"), search.publishingIds});
    query.append({QStringLiteral("product_type"), search.productType});
    query.append({QStringLiteral("offer_type"), offerType});
    DioResult result = co_await m_dio->get(ShopEndpoints::sellerProducts(*id), query);
    co_return ApiResponse::fromResult(std::move(result));
}

QCoro::Task<std::optional<JsonDocument>> ShopRepository::getCachedResponse(QString endPoint)
{
    // A plain function and no coroutine: the request language is taken at the moment of the call,
    // not when the task is awaited.
    return m_cache.read(std::move(endPoint), m_dio->requestLanguage());
}

QCoro::Task<bool> ShopRepository::cacheResponse(QString endPoint, HttpResponse response)
{
    return m_cache.write(std::move(endPoint), std::move(response));
}
