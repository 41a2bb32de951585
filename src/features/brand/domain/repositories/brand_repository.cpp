/*
 * Turns brand requests into HTTP calls and wraps each result in an ApiResponse, leaving success or
 * failure for the caller to check. Both list requests use the same path and differ only in their
 * query. The cache calls hand back the cache's own task.
 */
#include "features/brand/domain/repositories/brand_repository.h"

#include "data/datasource/remote/dio/dio_client.h"

BrandRepository::BrandRepository(std::shared_ptr<DioClient> dioClient, ResponseCache cache)
    : m_dio(std::move(dioClient)), m_cache(cache)
{
}

QCoro::Task<ApiResponse> BrandRepository::getBrandList(int page)
{
    QueryParams query;
    query.append({QStringLiteral("guest_id"), QStringLiteral("1")});
    query.append({QStringLiteral("limit"), QString::number(BrandEndpoints::pageSize)});
    // The offset is a page number, not a count of records: page 2 sends limit 24 and offset 2.
    query.append({QStringLiteral("offset"), QString::number(page)});
    DioResult result = co_await m_dio->get(BrandEndpoints::brands, query);
    co_return ApiResponse::fromResult(std::move(result));
}

QCoro::Task<ApiResponse> BrandRepository::getSellerWiseBrandList(qint64 sellerId)
{
    QueryParams query;
    // No limit or offset goes along, so a shop's brands are asked for without paging.
    query.append({QStringLiteral("seller_id"), QString::number(sellerId)});
    DioResult result = co_await m_dio->get(BrandEndpoints::brands, query);
    co_return ApiResponse::fromResult(std::move(result));
}

QCoro::Task<std::optional<JsonDocument>> BrandRepository::getCachedResponse(QString endPoint)
{
    return m_cache.read(std::move(endPoint), m_dio->requestLanguage());
}

QCoro::Task<bool> BrandRepository::cacheResponse(QString endPoint, HttpResponse response)
{
    return m_cache.write(std::move(endPoint), std::move(response));
}
