#pragma once
#include "data/datasource/remote/dio/multipart_upload.h"
#include "features/chat/domain/models/message_body.h"
#include "interface/repo_interface.h"

#include <QList>
#include <QStringList>

namespace ChatEndpoints {
inline const QString list = QStringLiteral("/api/v1/customer/chat/list/");
inline const QString messages = QStringLiteral("/api/v1/customer/chat/get-messages/");
inline const QString search = QStringLiteral("/api/v1/customer/chat/search/");
inline const QString seen = QStringLiteral("/api/v1/customer/chat/seen-message/");
inline const QString send = QStringLiteral("/api/v1/customer/chat/send-message/");
} // namespace ChatEndpoints

// A conversation partner is a delivery man (index 0) or a seller (any other index, the
// shop's administration included); requests name the type by its text.
namespace ChatPartner {
inline constexpr int deliveryMan = 0;
inline constexpr int seller = 1;
inline QString typeText(int index)
{
    return index == deliveryMan ? QStringLiteral("delivery-man") : QStringLiteral("seller");
}
} // namespace ChatPartner

// A document held for the next message: its name, its size in bytes and where it is
// read from.
struct PickedFile
{
    QString name;
    qint64 size = 0;
    QString path;

    bool operator==(const PickedFile &) const = default;
};

// The chat's five requests. Adding through the generic interface is not supported.
class ChatRepositoryInterface : public RepositoryInterface<Json>
{
public:
    virtual QCoro::Task<ApiResponse> getChatList(QString type, int offset) = 0;
    virtual QCoro::Task<ApiResponse> getMessageList(QString type, qint64 id, int offset) = 0;
    // The upload's own answer, whatever its status, or why none came.
    virtual QCoro::Task<MultipartResponse> sendMessage(ChatRecords::MessageBody body, QString type,
                                                       QStringList images, QList<PickedFile> files) = 0;
    virtual QCoro::Task<ApiResponse> seenMessage(qint64 id, QString type) = 0;
    virtual QCoro::Task<ApiResponse> searchChat(QString type, QString text) = 0;
};
