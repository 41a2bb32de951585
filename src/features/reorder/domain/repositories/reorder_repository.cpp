/*
 * Sends the shop the request to repeat an order and turns the client's result, whether an answer
 * or a failure, into an ApiResponse for the caller to check.
 */
#include "features/reorder/domain/repositories/reorder_repository.h"

#include "data/datasource/remote/dio/dio_client.h"
#include "helper/json_full.h"

const QString ReOrderRepository::againPath = QStringLiteral("/api/v1/customer/order/again");

ReOrderRepository::ReOrderRepository(std::shared_ptr<DioClient> dioClient) : m_dio(std::move(dioClient)) {}

QCoro::Task<ApiResponse> ReOrderRepository::reorder(QString orderId)
{
    Json body = Json::object();
    body["order_id"] = orderId.toStdString();
    DioResult result = co_await m_dio->post(againPath, std::move(body));
    co_return ApiResponse::fromResult(std::move(result));
}
