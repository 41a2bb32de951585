/*
 * Builds the customer's instalment requests and sends them through the shared DioClient. Each
 * request method is a coroutine that awaits one get or post and moves the result into
 * ApiResponse::fromResult, so callers deal with one kind of answer. previewRequest and
 * checkoutBody only build a path and a body, and need no client to do so.
 */
#include "features/installment/domain/repositories/installment_repository.h"

#include "data/datasource/remote/dio/dio_client.h"
#include "helper/json_full.h"

const QString InstallmentRepository::agreementsPath = QStringLiteral("/api/v1/customer/installments");
const QString InstallmentRepository::previewPath = QStringLiteral("/api/v1/customer/installments/preview");
const QString InstallmentRepository::checkoutPath = QStringLiteral("/api/v1/customer/installments/checkout");

InstallmentRepository::InstallmentRepository(std::shared_ptr<DioClient> dioClient) : m_dio(std::move(dioClient)) {}

QString InstallmentRepository::previewRequest(const QString &couponCode)
{
    if (couponCode.isEmpty())
        return previewPath;
    return appendQuery(previewPath, {{QStringLiteral("coupon_code"), couponCode}});
}

Json InstallmentRepository::checkoutBody(const QString &addressId, const QString &billingAddressId,
                                         const QString &couponCode, const QString &orderNote)
{
    // All four keys are written even when a value is empty, so an order without a coupon or a note
    // still carries both as "". toStdString gives UTF-8, which keeps a note in a non-Latin script
    // intact.
    Json body = Json::object();
    body["address_id"] = addressId.toStdString();
    body["billing_address_id"] = billingAddressId.toStdString();
    body["coupon_code"] = couponCode.toStdString();
    body["order_note"] = orderNote.toStdString();
    return body;
}

// The code is taken by value so that the coroutine owns its copy; a reference could dangle if the
// caller's string were gone by the time the task runs on.
QCoro::Task<ApiResponse> InstallmentRepository::preview(QString couponCode)
{
    DioResult result = co_await m_dio->get(previewRequest(couponCode));
    co_return ApiResponse::fromResult(std::move(result));
}

QCoro::Task<ApiResponse> InstallmentRepository::checkout(QString addressId, QString billingAddressId,
                                                         QString couponCode, QString orderNote)
{
    Json body = checkoutBody(addressId, billingAddressId, couponCode, orderNote);
    DioResult result = co_await m_dio->post(checkoutPath, std::move(body));
    co_return ApiResponse::fromResult(std::move(result));
}

QCoro::Task<ApiResponse> InstallmentRepository::agreements()
{
    DioResult result = co_await m_dio->get(agreementsPath + QStringLiteral("?limit=20&page=1"));
    co_return ApiResponse::fromResult(std::move(result));
}

QCoro::Task<ApiResponse> InstallmentRepository::agreement(qint64 id)
{
    // The id becomes the last path segment: plan 7 is asked for at
    // /api/v1/customer/installments/7.
    DioResult result = co_await m_dio->get(agreementsPath + QLatin1Char('/') + QString::number(id));
    co_return ApiResponse::fromResult(std::move(result));
}
