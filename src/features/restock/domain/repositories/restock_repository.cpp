/*
 * Turns the two restock calls into HTTP requests: a GET for the list and a POST with a JSON body
 * for a deletion. Both coroutines wait for the client's DioResult and hand it on as an
 * ApiResponse, so callers never handle the client's own type.
 */
#include "features/restock/domain/repositories/restock_repository.h"

#include "data/datasource/remote/dio/dio_client.h"
#include "helper/json_full.h"

const QString RestockRepository::listPath = QStringLiteral("/api/v1/customer/restock-requests/list");
const QString RestockRepository::deletePath = QStringLiteral("/api/v1/customer/restock-requests/delete");

RestockRepository::RestockRepository(std::shared_ptr<DioClient> dioClient) : m_dio(std::move(dioClient)) {}

// Without getAll, offset "2" yields the parameters limit=10 and offset=2; with getAll the limit is
// left out and the offset is still sent.
QString RestockRepository::listRequest(const QString &offset, bool getAll)
{
    QueryParams query;
    if (!getAll)
        query.append({QStringLiteral("limit"), QStringLiteral("10")});
    query.append({QStringLiteral("offset"), offset});
    return listPath + QLatin1Char('?') + encodeQuery(query);
}

QCoro::Task<ApiResponse> RestockRepository::getRestockProductList(QString offset, bool getAll)
{
    DioResult result = co_await m_dio->get(listRequest(offset, getAll));
    co_return ApiResponse::fromResult(std::move(result));
}

QCoro::Task<ApiResponse> RestockRepository::deleteRestockProduct(QString type, std::optional<QString> id)
{
    Json body = Json::object();
    body["type"] = type.toStdString();
    body["id"] = JsonRead::str(id);
    DioResult result = co_await m_dio->post(deletePath, std::move(body));
    co_return ApiResponse::fromResult(std::move(result));
}
