#pragma once
#include "features/chat/domain/models/chat_model.h"

namespace ChatRecords {

// One file attached to a message; every field may be absent.
struct Attachment
{
    // "image" for a picture, "file" for any other file.
    std::optional<QString> type;
    // The stored name: the name a download is saved under.
    std::optional<QString> key;
    std::optional<QString> path;
    std::optional<QString> size;

    static Attachment fromJson(const JsonValue &json);
    // The four keys in this order, absent values as null.
    Json toJson() const;
    bool operator==(const Attachment &) const = default;
};

// Who wrote a message: the first of its flags that is exactly true.
enum class SenderType { customer, seller, admin, deliveryMan, unknown };

// "SenderType." and the value's name.
QString senderTypeText(SenderType type);

// One message of a conversation.
struct Message
{
    std::optional<qint64> id;
    // None when the message carries attachments only.
    std::optional<QString> message;
    std::optional<bool> sentByCustomer;
    std::optional<bool> sentBySeller;
    std::optional<bool> sentByAdmin;
    std::optional<bool> sentByDeliveryMan;
    std::optional<QString> createdAt;
    std::optional<ChatDeliveryMan> deliveryMan;
    std::optional<SellerInfo> sellerInfo;
    std::optional<std::vector<Attachment>> attachment;

    static Message fromJson(const JsonValue &json);
    SenderType senderType() const;
    // The decimal text of the id; empty without one.
    QString idText() const { return id ? QString::number(*id) : QString(); }
};

// The sender type of a message that may be missing (no neighbour): unknown.
SenderType senderTypeOf(const Message *message);

// One page of a conversation.
struct MessageModel
{
    std::optional<qint64> totalSize;
    std::optional<QString> offset;
    std::optional<std::vector<Message>> message;

    static MessageModel fromJson(const JsonValue &json);
};

} // namespace ChatRecords
