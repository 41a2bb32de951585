/*
 * Turns the JSON of a conversation page into records, working down from the page to its
 * conversations, their partners and a seller's shops. Each reader first requires an object, then
 * takes the keys one after another. Keys the program uses land in a field; the others go through a
 * check call whose result is dropped, so they are looked at but not kept. A search's conversations
 * are wrapped in the same page record, which lets one list type serve both.
 */
#include "features/chat/domain/models/chat_model.h"

namespace ChatRecords {

namespace {

using namespace JsonRead;

// A flag the backend sends as a boolean or a number: a boolean as it is, anything else
// true only when it is the number 1.
std::optional<bool> optFlag(const JsonValue &json, std::string_view key)
{
    const JsonValue v = find(json, key);
    // An absent flag stays apart from a false one: the caller gets no value here, and false only
    // from a value that was sent.
    if (!v)
        return std::nullopt;
    if (v.isBool())
        return v.toBool();
    // The type is tested before the number is read, so 1 gives true, while 0, 2 and the text "1"
    // give false.
    return v.isInteger() && v.toInt64() == 1;
}

// Reads the value and drops it: the call is there only for how optBool treats a value of the wrong
// type.
void checkBool(const JsonValue &json, std::string_view key) { optBool(json, key); }

} // namespace

Shops Shops::fromJson(const JsonValue &json)
{
    requireObject(json, "shop");
    Shops shop;
    checkInt(json, "id");
    checkIntOrText(json, "seller_id");
    shop.name = optString(json, "name");
    checkString(json, "address");
    checkString(json, "contact");
    checkString(json, "image");
    shop.imageFullUrl = optRecord<ImageFullUrl>(json, "image_full_url");
    checkString(json, "bottom_banner");
    checkString(json, "offer_banner");
    shop.vacationStartDate = optString(json, "vacation_start_date");
    shop.vacationEndDate = optString(json, "vacation_end_date");
    checkString(json, "vacation_note");
    shop.vacationStatus = optFlag(json, "vacation_status");
    shop.temporaryClose = optFlag(json, "temporary_close");
    checkString(json, "created_at");
    checkString(json, "updated_at");
    checkString(json, "banner");
    return shop;
}

SellerInfo SellerInfo::fromJson(const JsonValue &json)
{
    requireObject(json, "seller_info");
    SellerInfo info;
    info.shops = optRecords<Shops>(json, "shops");
    return info;
}

ChatDeliveryMan ChatDeliveryMan::fromJson(const JsonValue &json)
{
    requireObject(json, "delivery_man");
    ChatDeliveryMan man;
    checkInt(json, "id");
    man.fName = optString(json, "f_name");
    man.lName = optString(json, "l_name");
    checkString(json, "image");
    man.phone = optString(json, "phone");
    man.countryCode = optString(json, "country_code");
    man.imageFullUrl = optRecord<ImageFullUrl>(json, "image_full_url");
    return man;
}

Chat Chat::fromJson(const JsonValue &json)
{
    requireObject(json, "chat");
    Chat chat;
    checkInt(json, "id");
    checkInt(json, "user_id");
    chat.sellerId = optInt(json, "seller_id");
    chat.adminId = optInt(json, "admin_id");
    // Accepts both spellings of the id, so 12 and "12" give the same number.
    chat.deliveryManId = optIntOrText(json, "delivery_man_id");
    chat.message = optString(json, "message");
    // These go through the plain boolean read, not optFlag, so the rule that the number 1 means
    // true does not apply to them.
    for (const char *flag : {"sent_by_customer", "sent_by_seller", "sent_by_admin", "sent_by_delivery_man",
                             "seen_by_customer"})
        checkBool(json, flag);
    chat.createdAt = optString(json, "created_at");
    checkString(json, "updated_at");
    chat.sellerInfo = optRecord<SellerInfo>(json, "seller_info");
    chat.deliveryMan = optRecord<ChatDeliveryMan>(json, "delivery_man");
    chat.unseenMessageCount = optInt(json, "unseen_message_count");
    return chat;
}

ChatModel ChatModel::fromJson(const JsonValue &json)
{
    requireObject(json, "chat list");
    ChatModel model;
    model.totalSize = optInt(json, "total_size");
    checkString(json, "limit");
    model.offset = optString(json, "offset");
    model.chat = optRecords<Chat>(json, "chat");
    return model;
}

ChatModel ChatModel::searchResult(std::vector<Chat> found)
{
    ChatModel model;
    // Fixed, whatever was found: seven conversations still give 1, so count the list itself when
    // the number matters. An empty result leaves a list that is present but empty, which isEmpty()
    // treats like an absent one.
    model.totalSize = 1;
    model.offset = QStringLiteral("1");
    model.chat = std::move(found);
    return model;
}

} // namespace ChatRecords
