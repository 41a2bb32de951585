/*
 * Fetches the featured deals through the DioClient, turning the result into an ApiResponse, and
 * keeps answers in a ResponseCache.
 */
#include "features/deal/domain/repositories/featured_deal_repository.h"

#include "data/datasource/remote/dio/dio_client.h"

FeaturedDealRepository::FeaturedDealRepository(std::shared_ptr<DioClient> dioClient, ResponseCache cache)
    : m_dio(std::move(dioClient)), m_cache(cache)
{
}

QCoro::Task<ApiResponse> FeaturedDealRepository::getFeaturedDeal()
{
    DioResult result = co_await m_dio->get(FeaturedDealEndpoints::featured);
    co_return ApiResponse::fromResult(std::move(result));
}

QCoro::Task<std::optional<JsonDocument>> FeaturedDealRepository::getCachedResponse(QString endPoint)
{
    // The lookup takes the client's request language at the time of the call, so the same endpoint
    // is asked for per language.
    return m_cache.read(std::move(endPoint), m_dio->requestLanguage());
}

QCoro::Task<bool> FeaturedDealRepository::cacheResponse(QString endPoint, HttpResponse response)
{
    return m_cache.write(std::move(endPoint), std::move(response));
}
