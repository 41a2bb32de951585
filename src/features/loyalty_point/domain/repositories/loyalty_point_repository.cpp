/*
 * Sends the two loyalty point requests through the shared client and wraps each outcome as an
 * ApiResponse. Paths, query and body are built by static helpers, apart from the sending.
 */
#include "features/loyalty_point/domain/repositories/loyalty_point_repository.h"

#include "data/datasource/remote/dio/dio_client.h"
#include "helper/json_full.h"

const QString LoyaltyPointRepository::listPath = QStringLiteral("/api/v1/customer/loyalty/list");
const QString LoyaltyPointRepository::convertPath = QStringLiteral("/api/v1/customer/loyalty/loyalty-exchange-currency");

LoyaltyPointRepository::LoyaltyPointRepository(std::shared_ptr<DioClient> dioClient) : m_dio(std::move(dioClient)) {}

QString LoyaltyPointRepository::listRequest(int offset)
{
    // The offset counts pages, not rows: the first 20 rows are offset 1 in a backend that counts
    // from 1, never a row index such as 20.
    return appendQuery(listPath, {{QStringLiteral("limit"), QStringLiteral("20")},
                                  {QStringLiteral("offset"), QString::number(offset)}});
}

Json LoyaltyPointRepository::convertBody(qint64 point)
{
    Json body = Json::object();
    body["point"] = point;
    return body;
}

QCoro::Task<ApiResponse> LoyaltyPointRepository::getList(int offset)
{
    DioResult result = co_await m_dio->get(listRequest(offset));
    co_return ApiResponse::fromResult(std::move(result));
}

QCoro::Task<ApiResponse> LoyaltyPointRepository::convertPointToCurrency(qint64 point)
{
    // A local of the coroutine, moved into the request because nothing reads it afterwards.
    Json body = convertBody(point);
    DioResult result = co_await m_dio->post(convertPath, std::move(body));
    co_return ApiResponse::fromResult(std::move(result));
}
