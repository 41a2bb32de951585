#pragma once
#include "features/chat/domain/repositories/chat_repository_interface.h"

#include <chrono>
#include <functional>
#include <memory>

class DioClient;

class ChatRepository final : public ChatRepositoryInterface
{
public:
    // The login token an upload carries, read when it is sent.
    using TokenSource = std::function<QString()>;
    // An upload during which nothing moves for this long is given up: a stalled answer
    // must not keep the composer waiting for ever.
    static constexpr std::chrono::milliseconds defaultUploadInactivityLimit{60000};

    ChatRepository(std::shared_ptr<DioClient> dioClient, TokenSource token,
                   std::chrono::milliseconds uploadInactivityLimit = defaultUploadInactivityLimit);

    QCoro::Task<ApiResponse> getChatList(QString type, int offset) override;
    QCoro::Task<ApiResponse> getMessageList(QString type, qint64 id, int offset) override;
    // Outside the shared client: the only header is the token's, the fields "id" and
    // "message" ("" without a text), then the pictures as "image[]" (image/jpg) and the
    // documents as "file[]" (application/octet-stream), in the order held.
    QCoro::Task<MultipartResponse> sendMessage(ChatRecords::MessageBody body, QString type, QStringList images,
                                               QList<PickedFile> files) override;
    QCoro::Task<ApiResponse> seenMessage(qint64 id, QString type) override;
    QCoro::Task<ApiResponse> searchChat(QString type, QString text) override;

private:
    std::shared_ptr<DioClient> m_dio;
    TokenSource m_token;
    std::chrono::milliseconds m_uploadInactivityLimit;
};
