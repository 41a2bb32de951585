/*
 * Fetches the banners through the HTTP client and keeps their last answer in the response cache.
 * The two cache methods hand back the cache's own task.
 */
#include "features/banner/domain/repositories/banner_repository.h"

#include "data/datasource/remote/dio/dio_client.h"

BannerRepository::BannerRepository(std::shared_ptr<DioClient> dioClient, ResponseCache cache)
    : m_dio(std::move(dioClient)), m_cache(cache)
{
}

QCoro::Task<ApiResponse> BannerRepository::getList(std::optional<int>)
{
    DioResult result = co_await m_dio->get(BannerEndpoints::banners);
    co_return ApiResponse::fromResult(std::move(result));
}

QCoro::Task<std::optional<JsonDocument>> BannerRepository::getCachedResponse(QString endPoint)
{
    // The row is read for the language requests currently use, so banners cached in another
    // language are not taken for this one.
    return m_cache.read(std::move(endPoint), m_dio->requestLanguage());
}

QCoro::Task<bool> BannerRepository::cacheResponse(QString endPoint, HttpResponse response)
{
    return m_cache.write(std::move(endPoint), std::move(response));
}
