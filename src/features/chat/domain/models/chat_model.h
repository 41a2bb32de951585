#pragma once
#include "data/model/image_full_url.h"

#include <vector>

// The chat's records: the conversation list, its partners and their shops. They keep
// a namespace of their own: a seller's shops, a seller and a delivery man are records
// of the shop and order features too, with other keys and rules.
namespace ChatRecords {

// One shop of a chat partner; only the first one of a seller is ever shown.
struct Shops
{
    std::optional<QString> name;
    std::optional<ImageFullUrl> imageFullUrl;
    std::optional<QString> vacationStartDate;
    std::optional<QString> vacationEndDate;
    // Flags: a boolean as sent; any other value is true only when it is the number 1
    // (0 and the text "1" are false). Absent or null: no flag.
    std::optional<bool> vacationStatus;
    std::optional<bool> temporaryClose;

    static Shops fromJson(const JsonValue &json);
};

// The seller partner of a conversation or message.
struct SellerInfo
{
    std::optional<std::vector<Shops>> shops;

    static SellerInfo fromJson(const JsonValue &json);
    // The first shop, or none.
    const Shops *firstShop() const { return shops && !shops->empty() ? &shops->front() : nullptr; }
};

// The delivery-man partner of a conversation or message (the orders' delivery man is
// another record).
struct ChatDeliveryMan
{
    std::optional<QString> fName;
    std::optional<QString> lName;
    std::optional<QString> phone;
    std::optional<QString> countryCode;
    std::optional<ImageFullUrl> imageFullUrl;

    static ChatDeliveryMan fromJson(const JsonValue &json);
};

// One conversation, as the last message exchanged with one partner.
struct Chat
{
    std::optional<qint64> sellerId;
    // 0 marks the conversation with the shop's administration.
    std::optional<qint64> adminId;
    // An integer or its decimal text.
    std::optional<qint64> deliveryManId;
    // None when the last message carried attachments only.
    std::optional<QString> message;
    std::optional<QString> createdAt;
    std::optional<SellerInfo> sellerInfo;
    std::optional<ChatDeliveryMan> deliveryMan;
    // The one field changed after reading: opening the conversation sets it to 0.
    std::optional<qint64> unseenMessageCount;

    static Chat fromJson(const JsonValue &json);
};

// One page of a conversation list (or the conversations a search found).
struct ChatModel
{
    std::optional<qint64> totalSize;
    std::optional<QString> offset;
    // None when the answer had no list; the inbox treats it as an empty one.
    std::optional<std::vector<Chat>> chat;

    static ChatModel fromJson(const JsonValue &json);
    // What a search's answer fills: total size 1, offset "1", and its conversations.
    static ChatModel searchResult(std::vector<Chat> found);
    bool isEmpty() const { return !chat || chat->empty(); }
};

} // namespace ChatRecords
