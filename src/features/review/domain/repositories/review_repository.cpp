/*
 * Turns each review call into one HTTP request. The two reads and the picture deletion go through
 * DioClient, and their results become ApiResponse values. The review form takes only the base URL
 * from that client and is sent as a multipart request carrying its own token and inactivity limit.
 */
#include "features/review/domain/repositories/review_repository.h"

#include "data/datasource/remote/dio/dio_client.h"
#include "helper/json_full.h"

ReviewRepository::ReviewRepository(std::shared_ptr<DioClient> dioClient, UserTokenSource token,
                                   std::chrono::milliseconds uploadInactivityLimit)
    : m_dio(std::move(dioClient)), m_token(std::move(token)), m_uploadInactivityLimit(uploadInactivityLimit)
{
}

QCoro::Task<ApiResponse> ReviewRepository::get(QString productId)
{
    DioResult result = co_await m_dio->get(ReviewRequests::list + productId);
    co_return ApiResponse::fromResult(std::move(result));
}

QCoro::Task<ApiResponse> ReviewRepository::getOrderWiseReview(QString productId, QString orderId)
{
    // Product 101 in order 5001 asks for /api/v1/products/review/101/5001.
    DioResult result = co_await m_dio->get(ReviewRequests::orderWise + productId + QLatin1Char('/') + orderId);
    co_return ApiResponse::fromResult(std::move(result));
}

QCoro::Task<ApiResponse> ReviewRepository::deleteOrderWiseReviewImage(QString id, QString name)
{
    Json body = Json::object();
    body["id"] = id.toStdString();
    body["name"] = name.toStdString();
    // The request itself is a POST; this field names the method meant.
    body["_method"] = "delete";
    DioResult result = co_await m_dio->post(ReviewRequests::deleteImage, std::move(body));
    co_return ApiResponse::fromResult(std::move(result));
}

QCoro::Task<MultipartResponse> ReviewRepository::submitReview(ReviewBody body, QStringList files, bool isUpdate)
{
    MultipartRequest request;
    request.baseUrl = m_dio->baseUrl();
    request.path = isUpdate ? ReviewRequests::update : ReviewRequests::submit;
    // Calling an empty std::function would throw, so without a source the token is sent empty.
    request.token = m_token ? m_token() : QString();
    request.inactivityLimit = m_uploadInactivityLimit;
    // The index counts every entry, so a removed picture leaves its number unused.
    for (qsizetype i = 0; i < files.size(); ++i) {
        // With three entries whose second is empty, the parts are named fileUpload[0] and
        // fileUpload[2].
        if (files[i].isEmpty())
            continue;
        request.files.append(MultipartFile{QStringLiteral("fileUpload[%1]").arg(i), files[i],
                                           QByteArrayLiteral("application/octet-stream")});
    }
    // A missing value is sent as an empty field, not left out. The lambda writes into request by
    // reference, so its calls must come before request is moved into the upload.
    auto field = [&request](const char *name, const std::optional<QString> &value) {
        request.fields.append({QString::fromLatin1(name), value.value_or(QString())});
    };
    if (isUpdate)
        field("id", body.id);
    field("order_id", body.order_id);
    field("product_id", body.product_id);
    field("comment", body.comment);
    if (isUpdate)
        field("_method", QStringLiteral("put"));
    field("rating", body.rating);
    MultipartResponse response = co_await postMultipart(std::move(request));
    co_return response;
}
