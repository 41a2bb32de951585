/*
 * Turns each compare operation into one call on the HTTP client and wraps the outcome as an
 * ApiResponse. Paths, verbs and parameter names are the contract with the shop; reading the answer
 * is left to the caller.
 */
#include "features/compare/domain/repositories/compare_repository.h"

#include "data/datasource/remote/dio/dio_client.h"
#include "helper/json_full.h"

const QString CompareRepository::listPath = QStringLiteral("/api/v1/customer/compare/list");
const QString CompareRepository::storePath = QStringLiteral("/api/v1/customer/compare/product-store");
const QString CompareRepository::clearAllPath = QStringLiteral("/api/v1/customer/compare/clear-all");
const QString CompareRepository::replacePath = QStringLiteral("/api/v1/customer/compare/product-replace");
const QString CompareRepository::attributesPath = QStringLiteral("/api/v1/attributes");

CompareRepository::CompareRepository(std::shared_ptr<DioClient> dioClient) : m_dio(std::move(dioClient)) {}

// The offset is part of the general interface and goes unused: the request carries no paging.
QCoro::Task<ApiResponse> CompareRepository::getList(std::optional<int>)
{
    DioResult result = co_await m_dio->get(listPath);
    co_return ApiResponse::fromResult(std::move(result));
}

QCoro::Task<ApiResponse> CompareRepository::addCompareProductList(qint64 productId)
{
    Json body = Json::object();
    body["product_id"] = productId;
    DioResult result = co_await m_dio->post(storePath, std::move(body));
    co_return ApiResponse::fromResult(std::move(result));
}

QCoro::Task<ApiResponse> CompareRepository::removeAllCompareProductList()
{
    Json body = Json::object();
    // The request travels as a POST and names the intended method in its body, the method spoofing
    // known from Laravel.
    body["_method"] = "delete";
    DioResult result = co_await m_dio->post(clearAllPath, std::move(body));
    co_return ApiResponse::fromResult(std::move(result));
}

QCoro::Task<ApiResponse> CompareRepository::replaceCompareProductList(qint64 compareId, qint64 productId)
{
    QueryParams query;
    query.append({QStringLiteral("compare_id"), QString::number(compareId)});
    query.append({QStringLiteral("product_id"), QString::number(productId)});
    // This GET changes the list, unlike the plain reads that use get(), so keep it on getOnce().
    // Entry 7 and product 42 are sent as compare_id=7 and product_id=42.
    DioResult result = co_await m_dio->getOnce(replacePath, std::move(query));
    co_return ApiResponse::fromResult(std::move(result));
}

QCoro::Task<ApiResponse> CompareRepository::getAttributeList()
{
    DioResult result = co_await m_dio->get(attributesPath);
    co_return ApiResponse::fromResult(std::move(result));
}
