/*
 * Reads a page of a conversation into messages with their attachments, and works out who wrote
 * each one. The partner records inside a message are the same types the conversation list uses, so
 * both are read by the same rules. A message keeps its four sender flags as sent; the sender is
 * derived from them at each call, so it follows any later change of a flag.
 */
#include "features/chat/domain/models/message_model.h"
#include "helper/json_full.h"

namespace ChatRecords {

using namespace JsonRead;

Attachment Attachment::fromJson(const JsonValue &json)
{
    requireObject(json, "attachment");
    Attachment attachment;
    attachment.type = optString(json, "type");
    attachment.key = optString(json, "key");
    attachment.path = optString(json, "path");
    attachment.size = optString(json, "size");
    return attachment;
}

Json Attachment::toJson() const
{
    Json json = Json::object();
    json["type"] = str(type);
    json["key"] = str(key);
    json["path"] = str(path);
    json["size"] = str(size);
    return json;
}

QString senderTypeText(SenderType type)
{
    // There is no default case, so a compiler can warn when a new sender type is not listed.
    // Unknown leaves the switch and takes the last return.
    switch (type) {
    case SenderType::customer: return QStringLiteral("SenderType.customer");
    case SenderType::seller: return QStringLiteral("SenderType.seller");
    case SenderType::admin: return QStringLiteral("SenderType.admin");
    case SenderType::deliveryMan: return QStringLiteral("SenderType.deliveryMan");
    case SenderType::unknown: break;
    }
    return QStringLiteral("SenderType.unknown");
}

Message Message::fromJson(const JsonValue &json)
{
    requireObject(json, "message");
    Message message;
    message.id = optInt(json, "id");
    message.message = optString(json, "message");
    message.sentByCustomer = optBool(json, "sent_by_customer");
    message.sentBySeller = optBool(json, "sent_by_seller");
    message.sentByAdmin = optBool(json, "sent_by_admin");
    message.sentByDeliveryMan = optBool(json, "sent_by_delivery_man");
    // Read for its type only; the value is not kept.
    optBool(json, "seen_by_delivery_man");
    message.createdAt = optString(json, "created_at");
    message.deliveryMan = optRecord<ChatDeliveryMan>(json, "delivery_man");
    message.sellerInfo = optRecord<SellerInfo>(json, "seller_info");
    message.attachment = optRecords<Attachment>(json, "attachment");
    return message;
}

SenderType Message::senderType() const
{
    // An absent flag compares unequal to true, so it counts like false. The order decides when
    // several are set: seller and admin both true give seller, and customer goes before them all.
    if (sentByCustomer == true)
        return SenderType::customer;
    if (sentBySeller == true)
        return SenderType::seller;
    if (sentByAdmin == true)
        return SenderType::admin;
    if (sentByDeliveryMan == true)
        return SenderType::deliveryMan;
    return SenderType::unknown;
}

// Lets callers compare a message with its neighbour without a null test of their own at either end
// of the list.
SenderType senderTypeOf(const Message *message) { return message ? message->senderType() : SenderType::unknown; }

MessageModel MessageModel::fromJson(const JsonValue &json)
{
    requireObject(json, "message page");
    MessageModel model;
    model.totalSize = optInt(json, "total_size");
    checkString(json, "limit");
    model.offset = optString(json, "offset");
    model.message = optRecords<Message>(json, "message");
    return model;
}

} // namespace ChatRecords
