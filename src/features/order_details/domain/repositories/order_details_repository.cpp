/*
 * Turns the requests about one order into HTTP calls on the shared DioClient and each DioResult
 * into an ApiResponse. Reads go out as GET with the ids in the query, while tracking posts a JSON
 * body. Each method is a coroutine that takes its strings by value, so they live in its frame
 * across the co_await.
 */
#include "features/order_details/domain/repositories/order_details_repository.h"

#include "data/datasource/remote/dio/dio_client.h"
#include "helper/json_full.h"

const QString OrderDetailsRepository::detailsPath = QStringLiteral("/api/v1/customer/order/details");
const QString OrderDetailsRepository::trackPath = QStringLiteral("/api/v1/order/track-order");
const QString OrderDetailsRepository::orderPath = QStringLiteral("/api/v1/customer/order/get-order-by-id");
const QString OrderDetailsRepository::invoicePath = QStringLiteral("/api/v1/customer/order/generate-invoice");
const QString OrderDetailsRepository::digitalDownloadPath =
    QStringLiteral("/api/v1/customer/order/digital-product-download");

OrderDetailsRepository::OrderDetailsRepository(std::shared_ptr<DioClient> dioClient, GuestIdSource guestId)
    : m_dio(std::move(dioClient)), m_guestId(std::move(guestId))
{
}

QCoro::Task<ApiResponse> OrderDetailsRepository::get(QString orderId)
{
    const QueryParams query{{QStringLiteral("order_id"), orderId}};
    DioResult result = co_await m_dio->get(appendQuery(detailsPath, query));
    co_return ApiResponse::fromResult(std::move(result));
}

QCoro::Task<ApiResponse> OrderDetailsRepository::trackYourOrder(QString orderId, QString phone)
{
    // The id and the phone travel in the body, so neither becomes part of the address.
    Json body = Json::object();
    body["order_id"] = orderId.toStdString();
    body["phone_number"] = phone.toStdString();
    DioResult result = co_await m_dio->post(trackPath, std::move(body));
    co_return ApiResponse::fromResult(std::move(result));
}

QCoro::Task<ApiResponse> OrderDetailsRepository::getOrderFromOrderId(QString orderId)
{
    // The guest id is asked for on each call, not kept from construction, so a changed id goes out
    // with the next request.
    const QueryParams query{{QStringLiteral("order_id"), orderId}, {QStringLiteral("guest_id"), m_guestId()}};
    DioResult result = co_await m_dio->get(appendQuery(orderPath, query));
    co_return ApiResponse::fromResult(std::move(result));
}

QCoro::Task<ApiResponse> OrderDetailsRepository::getOrderInvoice(QString orderId)
{
    const QueryParams query{{QStringLiteral("order_id"), orderId}};
    DioResult result = co_await m_dio->get(appendQuery(invoicePath, query));
    co_return ApiResponse::fromResult(std::move(result));
}

QCoro::Task<ApiResponse> OrderDetailsRepository::downloadDigitalProduct(qint64 orderLineId)
{
    const QueryParams query{{QStringLiteral("guest_id"), m_guestId()}};
    const QString path = digitalDownloadPath + QLatin1Char('/') + QString::number(orderLineId);
    DioResult result = co_await m_dio->get(appendQuery(path, query));
    co_return ApiResponse::fromResult(std::move(result));
}
