/*
 * Fetches the flash deal and, by its id, the deal's products through the DioClient, and reads and
 * writes cached responses by endpoint. A cache read also passes the client's current request
 * language.
 */
#include "features/deal/domain/repositories/flash_deal_repository.h"

#include "data/datasource/remote/dio/dio_client.h"

FlashDealRepository::FlashDealRepository(std::shared_ptr<DioClient> dioClient, ResponseCache cache)
    : m_dio(std::move(dioClient)), m_cache(cache)
{
}

QCoro::Task<ApiResponse> FlashDealRepository::getFlashDeal()
{
    DioResult result = co_await m_dio->get(FlashDealEndpoints::flashDeals);
    co_return ApiResponse::fromResult(std::move(result));
}

QCoro::Task<ApiResponse> FlashDealRepository::get(QString id)
{
    // The id is the deal's own decimal number; anything else must not reach the path.
    bool isNumber = false;
    const qint64 dealId = id.toLongLong(&isNumber);
    if (!isNumber)
        co_return ApiResponse::withError(QStringLiteral("not a deal id"));
    // The path is built from the parsed number, not from the text: "007" requests products/7,
    // while "7/x" has already been answered with an error and no request.
    DioResult result = co_await m_dio->get(FlashDealEndpoints::products + QString::number(dealId));
    co_return ApiResponse::fromResult(std::move(result));
}

QCoro::Task<std::optional<JsonDocument>> FlashDealRepository::getCachedResponse(QString endPoint)
{
    return m_cache.read(std::move(endPoint), m_dio->requestLanguage());
}

QCoro::Task<bool> FlashDealRepository::cacheResponse(QString endPoint, HttpResponse response)
{
    return m_cache.write(std::move(endPoint), std::move(response));
}
