/*
 * Sends the category requests through the shared DioClient and keeps stored answers in a
 * ResponseCache. Both requests use the same path and differ only in their query.
 */
#include "features/category/domain/repositories/category_repository.h"

#include "data/datasource/remote/dio/dio_client.h"

CategoryRepository::CategoryRepository(std::shared_ptr<DioClient> dioClient, ResponseCache cache)
    : m_dio(std::move(dioClient)), m_cache(cache)
{
}

QCoro::Task<ApiResponse> CategoryRepository::getList(std::optional<int>)
{
    QueryParams query;
    // Path and query together must match CategoryEndpoints::treeRow, the key under which the
    // controller stores this answer.
    query.append({QStringLiteral("guest_id"), QStringLiteral("1")});
    DioResult result = co_await m_dio->get(CategoryEndpoints::categories, query);
    co_return ApiResponse::fromResult(std::move(result));
}

QCoro::Task<ApiResponse> CategoryRepository::getSellerWiseCategoryList(qint64 sellerId)
{
    QueryParams query;
    query.append({QStringLiteral("seller_id"), QString::number(sellerId)});
    DioResult result = co_await m_dio->get(CategoryEndpoints::categories, query);
    co_return ApiResponse::fromResult(std::move(result));
}

QCoro::Task<std::optional<JsonDocument>> CategoryRepository::getCachedResponse(QString endPoint)
{
    // The row is looked up for the language requests are made in now. The cache's own task is
    // returned, without a coroutine here.
    return m_cache.read(std::move(endPoint), m_dio->requestLanguage());
}

QCoro::Task<bool> CategoryRepository::cacheResponse(QString endPoint, HttpResponse response)
{
    return m_cache.write(std::move(endPoint), std::move(response));
}
