/*
 * Sends the chat's requests: the partner type goes into the path, and the answer comes back
 * wrapped for the controller. Lists, searches and the seen mark go through the shared client,
 * while a message goes as a multipart form built here, because it carries files. The arguments are
 * taken by value: a coroutine keeps its own copies, so they outlive the caller's while a request
 * is waiting.
 */
#include "features/chat/domain/repositories/chat_repository.h"

#include "data/datasource/remote/dio/dio_client.h"
#include "helper/json_full.h"

ChatRepository::ChatRepository(std::shared_ptr<DioClient> dioClient, TokenSource token,
                               std::chrono::milliseconds uploadInactivityLimit)
    : m_dio(std::move(dioClient)), m_token(std::move(token)), m_uploadInactivityLimit(uploadInactivityLimit)
{
}

QCoro::Task<ApiResponse> ChatRepository::getChatList(QString type, int offset)
{
    QueryParams query{{QStringLiteral("limit"), QStringLiteral("10")}, {QStringLiteral("offset"), QString::number(offset)}};
    DioResult result = co_await m_dio->get(ChatEndpoints::list + type, std::move(query));
    co_return ApiResponse::fromResult(std::move(result));
}

QCoro::Task<ApiResponse> ChatRepository::getMessageList(QString type, qint64 id, int offset)
{
    // Asks for up to 3000 messages a page, against 10 for the conversation list.
    QueryParams query{{QStringLiteral("limit"), QStringLiteral("3000")},
                      {QStringLiteral("offset"), QString::number(offset)}};
    const QString path = ChatEndpoints::messages + type + QLatin1Char('/') + QString::number(id);
    DioResult result = co_await m_dio->get(path, std::move(query));
    co_return ApiResponse::fromResult(std::move(result));
}

QCoro::Task<MultipartResponse> ChatRepository::sendMessage(ChatRecords::MessageBody body, QString type,
                                                           QStringList images, QList<PickedFile> files)
{
    MultipartRequest request;
    request.baseUrl = m_dio->baseUrl();
    request.path = ChatEndpoints::send + type;
    // The token is asked for at each send, so one that changed since the repository was made is
    // picked up. Without a source it is empty.
    request.token = m_token ? m_token() : QString();
    request.inactivityLimit = m_uploadInactivityLimit;
    request.fields.append({QStringLiteral("id"), QString::number(body.id)});
    // Form fields are text and have no null, so a message with attachments only sends an empty
    // text.
    request.fields.append({QStringLiteral("message"), body.message.value_or(QString())});
    // Each picture is a part of its own under the same repeated name, and documents follow under
    // theirs: three pictures and one document make four parts, in picking order.
    for (const QString &image : images)
        request.files.append(MultipartFile{QStringLiteral("image[]"), image, QByteArrayLiteral("image/jpg")});
    for (const PickedFile &file : files)
        request.files.append(
            MultipartFile{QStringLiteral("file[]"), file.path, QByteArrayLiteral("application/octet-stream")});
    MultipartResponse response = co_await postMultipart(std::move(request));
    co_return response;
}

QCoro::Task<ApiResponse> ChatRepository::seenMessage(qint64 id, QString type)
{
    // The id travels in the body and only the partner type in the path, unlike the message page,
    // which has both in its path.
    Json body = Json::object();
    body["id"] = id;
    DioResult result = co_await m_dio->post(ChatEndpoints::seen + type, std::move(body));
    co_return ApiResponse::fromResult(std::move(result));
}

QCoro::Task<ApiResponse> ChatRepository::searchChat(QString type, QString text)
{
    QueryParams query{{QStringLiteral("search"), text}};
    DioResult result = co_await m_dio->get(ChatEndpoints::search + type, std::move(query));
    co_return ApiResponse::fromResult(std::move(result));
}
