/*
 * Turns the wallet's calls into HTTP requests through the shared client and hands each result back
 * as an ApiResponse, without judging its status or reading its body. The request's path and body
 * are built by static functions that depend on their arguments alone.
 */
#include "features/wallet/domain/repositories/wallet_repository.h"

#include "data/datasource/remote/dio/dio_client.h"
#include "helper/json_full.h"

const QString WalletRepository::listPath = QStringLiteral("/api/v1/customer/wallet/list");
const QString WalletRepository::bonusListPath = QStringLiteral("/api/v1/customer/wallet/bonus-list");
const QString WalletRepository::addFundPath = QStringLiteral("/api/v1/add-to-fund");

WalletRepository::WalletRepository(std::shared_ptr<DioClient> dioClient, std::function<QString()> currencyCode)
    : m_dio(std::move(dioClient)), m_currencyCode(std::move(currencyCode))
{
}

QString WalletRepository::listRequest(int offset, const QString &type)
{
    // The "offset" sent is a page number and not a count of entries to skip: with the fixed limit
    // of 10, offset 2 means the second ten entries.
    return appendQuery(listPath, {{QStringLiteral("limit"), QStringLiteral("10")},
                                  {QStringLiteral("offset"), QString::number(offset)},
                                  {QStringLiteral("transaction_type"), type}});
}

Json WalletRepository::addFundBody(const QString &amount, const QString &paymentMethod, const QString &currencyCode)
{
    // The amount stays text from the input field to the request, so no number conversion can round
    // or reformat it.
    Json body = Json::object();
    body["payment_platform"] = "app";
    body["payment_method"] = paymentMethod.toStdString();
    body["payment_request_from"] = "app";
    body["amount"] = amount.toStdString();
    body["current_currency_code"] = currencyCode.toStdString();
    return body;
}

QCoro::Task<ApiResponse> WalletRepository::getWalletTransactionList(int offset, QString type)
{
    DioResult result = co_await m_dio->get(listRequest(offset, type));
    co_return ApiResponse::fromResult(std::move(result));
}

QCoro::Task<ApiResponse> WalletRepository::getWalletBonusBannerList()
{
    DioResult result = co_await m_dio->get(bonusListPath);
    co_return ApiResponse::fromResult(std::move(result));
}

QCoro::Task<ApiResponse> WalletRepository::addFundToWallet(QString amount, QString paymentMethod)
{
    // The currency is asked for at each top-up, so a change made since the repository was built
    // counts. Without a function the code is empty, as calling an empty std::function would throw.
    Json body = addFundBody(amount, paymentMethod, m_currencyCode ? m_currencyCode() : QString());
    DioResult result = co_await m_dio->post(addFundPath, std::move(body));
    co_return ApiResponse::fromResult(std::move(result));
}
