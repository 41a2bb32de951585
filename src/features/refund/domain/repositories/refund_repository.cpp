/*
 * Sends the refund calls to the backend. The two lookups are GET requests through the shared
 * DioClient, their results turned into an ApiResponse. Asking for a refund takes another path:
 * uploadRequest builds the whole multipart request without sending it, and refundRequest hands it
 * to postMultipart, using DioClient only for the base address.
 */
#include "features/refund/domain/repositories/refund_repository.h"

#include "data/datasource/remote/dio/dio_client.h"
#include "helper/number_text.h"

#include <QUrl>

RefundRepository::RefundRepository(std::shared_ptr<DioClient> dioClient, TokenSource token,
                                   std::chrono::milliseconds uploadInactivityLimit)
    : m_dio(std::move(dioClient)), m_token(std::move(token)), m_uploadInactivityLimit(uploadInactivityLimit)
{
}

QCoro::Task<ApiResponse> RefundRepository::getRefundInfo(qint64 orderLineId)
{
    // The quote names the line as "order_details_id", the details call below as "id"; both carry
    // the same order line id.
    const QString path =
        appendQuery(RefundRequests::quote, {{QStringLiteral("order_details_id"), QString::number(orderLineId)}});
    DioResult result = co_await m_dio->get(path);
    co_return ApiResponse::fromResult(std::move(result));
}

QCoro::Task<ApiResponse> RefundRepository::getRefundResult(qint64 orderLineId)
{
    const QString path = appendQuery(RefundRequests::details, {{QStringLiteral("id"), QString::number(orderLineId)}});
    DioResult result = co_await m_dio->get(path);
    co_return ApiResponse::fromResult(std::move(result));
}

QString RefundRepository::pictureAddress(const QString &storedName) const
{
    // The name is one path segment, whatever it holds ("/", "?", "#", blanks).
    return m_dio->baseUrl() + RefundRequests::pictureFolder + QString::fromLatin1(QUrl::toPercentEncoding(storedName));
}

MultipartRequest RefundRepository::uploadRequest(qint64 orderLineId, const Money &amount, const QString &reason,
                                                 const QStringList &images) const
{
    MultipartRequest request;
    request.baseUrl = m_dio->baseUrl();
    request.path = RefundRequests::store;
    // Asked for on every upload, so a changed login is picked up. Calling an empty std::function
    // would throw, hence the test; without a source the token is empty.
    request.token = m_token ? m_token() : QString();
    request.inactivityLimit = m_uploadInactivityLimit;
    request.fields.append({QStringLiteral("order_details_id"), QString::number(orderLineId)});
    // The amount as quoted, never rounded here: the backend compares it with its own.
    request.fields.append({QStringLiteral("amount"), NumberText::plain(amount)});
    request.fields.append({QStringLiteral("refund_reason"), reason});
    // The shared part name "images[]" makes the pictures one list, in the order given. Every part
    // is labelled image/jpg, whatever the file's type.
    for (const QString &image : images)
        request.files.append(MultipartFile{QStringLiteral("images[]"), image, QByteArrayLiteral("image/jpg")});
    return request;
}

QCoro::Task<MultipartResponse> RefundRepository::refundRequest(qint64 orderLineId, Money amount, QString reason,
                                                               QStringList images)
{
    // The arguments are taken by value, so they live in the coroutine and the caller's own may go
    // while the upload runs.
    MultipartRequest request = uploadRequest(orderLineId, amount, reason, images);
    MultipartResponse response = co_await postMultipart(std::move(request));
    co_return response;
}
