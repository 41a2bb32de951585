/*
 * Declares the chat's requests as an abstract class of coroutine tasks, so that a caller can await
 * an answer without knowing what carries it out; sending answers with a MultipartResponse, the
 * others with an ApiResponse.
 */
#pragma once
#include "features/chat/domain/repositories/chat_repository_interface.h"

class ChatServiceInterface
{
public:
    virtual ~ChatServiceInterface() = default;
    virtual QCoro::Task<ApiResponse> getChatList(QString type, int offset) = 0;
    virtual QCoro::Task<ApiResponse> getMessageList(QString type, qint64 id, int offset) = 0;
    virtual QCoro::Task<MultipartResponse> sendMessage(ChatRecords::MessageBody body, QString type, QStringList images,
                                                       QList<PickedFile> files) = 0;
    virtual QCoro::Task<ApiResponse> seenMessage(qint64 id, QString type) = 0;
    virtual QCoro::Task<ApiResponse> searchChat(QString type, QString text) = 0;
};
