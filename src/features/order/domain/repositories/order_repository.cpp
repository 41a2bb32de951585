/*
 * Turns order calls into requests to the shop and keeps responses cached by endpoint. Each request
 * method builds a path with its query, awaits the client and converts the DioResult into an
 * ApiResponse. The cache methods are no coroutines themselves: they pass their arguments to the
 * cache and return what it gives.
 */
#include "features/order/domain/repositories/order_repository.h"

#include "data/datasource/remote/dio/dio_client.h"

const QString OrderRepository::listPath = QStringLiteral("/api/v1/customer/order/list");
const QString OrderRepository::cancelPath = QStringLiteral("/api/v1/order/cancel-order");
const QString OrderRepository::trackPath = QStringLiteral("/api/v1/order/track");

OrderRepository::OrderRepository(std::shared_ptr<DioClient> dioClient, ResponseCache cache)
    : m_dio(std::move(dioClient)), m_cache(cache)
{
}

QString OrderRepository::listRequest(int offset, const QString &status)
{
    // The offset is a page number, not a row: offset 2 with status "delivered" gives limit=10,
    // offset=2, status=delivered and type=null, which asks for the second ten delivered orders.
    const QueryParams query{{QStringLiteral("limit"), QStringLiteral("10")},
                            {QStringLiteral("offset"), QString::number(offset)},
                            {QStringLiteral("status"), status},
                            {QStringLiteral("type"), QStringLiteral("null")}};
    return appendQuery(listPath, query);
}

QCoro::Task<ApiResponse> OrderRepository::getOrderList(int offset, QString status)
{
    DioResult result = co_await m_dio->get(listRequest(offset, status));
    co_return ApiResponse::fromResult(std::move(result));
}

QCoro::Task<ApiResponse> OrderRepository::cancelOrder(qint64 orderId)
{
    const QueryParams query{{QStringLiteral("order_id"), QString::number(orderId)}};
    DioResult result = co_await m_dio->getOnce(appendQuery(cancelPath, query));
    co_return ApiResponse::fromResult(std::move(result));
}

QCoro::Task<ApiResponse> OrderRepository::getTrackingInfo(QString orderId)
{
    const QueryParams query{{QStringLiteral("order_id"), orderId}};
    DioResult result = co_await m_dio->get(appendQuery(trackPath, query));
    co_return ApiResponse::fromResult(std::move(result));
}

QCoro::Task<std::optional<JsonDocument>> OrderRepository::getCachedResponse(QString endPoint)
{
    // A read also names the client's request language, taken when this is called; writing and
    // removing pass the endpoint without one.
    return m_cache.read(std::move(endPoint), m_dio->requestLanguage());
}

QCoro::Task<bool> OrderRepository::cacheResponse(QString endPoint, HttpResponse response)
{
    return m_cache.write(std::move(endPoint), std::move(response));
}

QCoro::Task<bool> OrderRepository::removeCachedResponse(QString endPoint)
{
    return m_cache.remove(std::move(endPoint));
}
