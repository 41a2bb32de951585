/*
 * Turns the support calls into HTTP requests. Reads and closing go through the shared DioClient
 * and come back as an ApiResponse; the two uploads build a MultipartRequest in upload(), append
 * their texts and go out through postMultipart(), taking just the base address from the client.
 */
#include "features/support/domain/repositories/support_ticket_repository.h"

#include "data/datasource/remote/dio/dio_client.h"

SupportTicketRepository::SupportTicketRepository(std::shared_ptr<DioClient> dioClient, TokenSource token,
                                                 std::chrono::milliseconds uploadInactivityLimit)
    : m_dio(std::move(dioClient)), m_token(std::move(token)), m_uploadInactivityLimit(uploadInactivityLimit)
{
}

// The page offset of the general interface is ignored: the whole list is asked for.
QCoro::Task<ApiResponse> SupportTicketRepository::getList(std::optional<int>)
{
    DioResult result = co_await m_dio->get(SupportTicketRequests::list);
    co_return ApiResponse::fromResult(std::move(result));
}

QCoro::Task<ApiResponse> SupportTicketRepository::getSupportReplyList(QString ticketId)
{
    // The path constant ends in a slash, so ticket "7" gives a path ending in conv/7.
    DioResult result = co_await m_dio->get(SupportTicketRequests::conversation + ticketId);
    co_return ApiResponse::fromResult(std::move(result));
}

QCoro::Task<ApiResponse> SupportTicketRepository::closeSupportTicket(QString ticketId)
{
    // Closing changes the ticket although it is sent as a GET, so it goes through getOnce() and
    // not the get() of the two reads.
    DioResult result = co_await m_dio->getOnce(SupportTicketRequests::close + ticketId);
    co_return ApiResponse::fromResult(std::move(result));
}

MultipartRequest SupportTicketRepository::upload(const QString &path, const QStringList &images) const
{
    MultipartRequest request;
    request.baseUrl = m_dio->baseUrl();
    request.path = path;
    // Asked for at each upload, so a login made since construction counts; without a source the
    // token is empty.
    request.token = m_token ? m_token() : QString();
    request.inactivityLimit = m_uploadInactivityLimit;
    // The parts share one field name and keep the order of the list.
    for (const QString &image : images)
        request.files.append(MultipartFile{QStringLiteral("image[]"), image, QByteArrayLiteral("image/jpg")});
    return request;
}

QCoro::Task<MultipartResponse> SupportTicketRepository::createNewSupportTicket(SupportTicketBody body,
                                                                               QStringList images)
{
    MultipartRequest request = upload(SupportTicketRequests::create, images);
    // An unset text is sent as an empty field, unlike SupportTicketBody::toJson(), which writes
    // null.
    request.fields.append({QStringLiteral("type"), body.type.value_or(QString())});
    request.fields.append({QStringLiteral("subject"), body.subject.value_or(QString())});
    request.fields.append({QStringLiteral("description"), body.description.value_or(QString())});
    request.fields.append({QStringLiteral("priority"), body.priority.value_or(QString())});
    MultipartResponse response = co_await postMultipart(std::move(request));
    co_return response;
}

QCoro::Task<MultipartResponse> SupportTicketRepository::sendReply(QString ticketId, QString message,
                                                                  QStringList images)
{
    MultipartRequest request = upload(SupportTicketRequests::reply + ticketId, images);
    request.fields.append({QStringLiteral("message"), message});
    MultipartResponse response = co_await postMultipart(std::move(request));
    co_return response;
}
