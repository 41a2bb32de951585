/*
 * Puts a thin layer between callers and the chat repository. Each method moves its by-value
 * arguments into the repository method of the same name and returns the task it gets without
 * awaiting it, so answers reach the caller as the repository gave them.
 */
#pragma once
#include "features/chat/domain/services/chat_service_interface.h"

#include <memory>

// Forwards to the repository unchanged.
class ChatService final : public ChatServiceInterface
{
public:
    // Ownership is shared, so the repository lives at least as long as this service. It must not
    // be null, as the methods call it unchecked.
    explicit ChatService(std::shared_ptr<ChatRepositoryInterface> repo) : m_repo(std::move(repo)) {}

    QCoro::Task<ApiResponse> getChatList(QString type, int offset) override
    {
        return m_repo->getChatList(std::move(type), offset);
    }
    QCoro::Task<ApiResponse> getMessageList(QString type, qint64 id, int offset) override
    {
        return m_repo->getMessageList(std::move(type), id, offset);
    }
    QCoro::Task<MultipartResponse> sendMessage(ChatRecords::MessageBody body, QString type, QStringList images,
                                               QList<PickedFile> files) override
    {
        return m_repo->sendMessage(std::move(body), std::move(type), std::move(images), std::move(files));
    }
    QCoro::Task<ApiResponse> seenMessage(qint64 id, QString type) override
    {
        return m_repo->seenMessage(id, std::move(type));
    }
    QCoro::Task<ApiResponse> searchChat(QString type, QString text) override
    {
        return m_repo->searchChat(std::move(type), std::move(text));
    }

private:
    std::shared_ptr<ChatRepositoryInterface> m_repo;
};
