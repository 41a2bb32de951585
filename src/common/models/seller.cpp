/*
 * Reads a seller and its shop from JSON and keeps only part of the keys it goes through.
 * Seller::fromJson reaches the shop through optRecord, with no configuration passed along. The
 * Shop reader with three arguments does the work for both kinds of shop: isAdminProduct chooses
 * whether the closing and vacation fields come from the JSON or from ConfigModel.
 */
#include "common/models/seller.h"

#include "core/config/config_model.h"

namespace {

// The backend's flags of a shop: booleans, or the number 1 for "on".
std::optional<bool> shopFlag(const JsonValue &json, const char *key)
{
    // When nothing is found the flag stays unset, which callers can tell from an explicit false.
    const JsonValue v = JsonRead::find(json, key);
    if (!v)
        return std::nullopt;
    if (v.isBool())
        return v.toBool();
    // Reached for values that are not boolean. A text or another number gives a set false, not an
    // unset flag; comparing as double lets 1 and 1.0 match alike.
    return v.isNumber() && v.toDouble() == 1.0;
}

} // namespace

Shop Shop::fromJson(const JsonValue &json)
{
    // The null configuration does no harm, because it is looked at only when isAdminProduct is
    // true.
    return fromJson(json, false, nullptr);
}

Shop Shop::fromJson(const JsonValue &json, bool isAdminProduct, const ConfigModel *config)
{
    using namespace JsonRead;
    requireObject(json, "shop");
    Shop shop;
    // Only a seller's shop has its "id" checked, while "seller_id" is required for both kinds.
    if (!isAdminProduct)
        checkInt(json, "id");
    requireIntOrText(json, "seller_id");
    shop.name = optString(json, "name");
    for (const char *key : {"address", "contact", "image", "bottom_banner", "offer_banner"})
        checkString(json, key);
    if (isAdminProduct) {
        // Without a configuration, or without the section in it, these copies stay empty. The four
        // fields below are then set to empty texts and false, not left unset.
        const std::optional<InhouseVacationAdd> vacation = config ? config->inhouse_vacation_add : std::nullopt;
        const std::optional<InhouseTemporaryClose> closing = config ? config->inhouse_temporary_close : std::nullopt;
        shop.vacationStartDate = vacation ? vacation->vacation_start_date.value_or(QString()) : QString();
        shop.vacationEndDate = vacation ? vacation->vacation_end_date.value_or(QString()) : QString();
        shop.vacationStatus = vacation && vacation->status == 1;
        shop.temporaryClose = closing && closing->status == 1;
    } else {
        // Unlike the in-house branch, an absent date is not replaced by an empty text here, so
        // readers of Shop meet both forms of "no date".
        shop.vacationStartDate = optString(json, "vacation_start_date");
        shop.vacationEndDate = optString(json, "vacation_end_date");
        shop.vacationStatus = shopFlag(json, "vacation_status");
        shop.temporaryClose = shopFlag(json, "temporary_close");
    }
    for (const char *key : {"vacation_note", "created_at", "updated_at", "banner"})
        checkString(json, key);
    shop.imageFullUrl = optRecord<ImageFullUrl>(json, "image_full_url");
    shop.bannerFullUrl = optRecord<ImageFullUrl>(json, "banner_full_url");
    return shop;
}

Seller Seller::fromJson(const JsonValue &json)
{
    using namespace JsonRead;
    requireObject(json, "seller");
    Seller seller;
    seller.id = optInt(json, "id");
    for (const char *key : {"f_name", "l_name", "phone", "image", "email", "status", "created_at", "updated_at"})
        checkString(json, key);
    // This and the next three values are required although the record does not keep them.
    requireIntOrText(json, "pos_status");
    requireDoubleOrText(json, "minimum_order_amount");
    requireDoubleOrText(json, "free_delivery_status");
    requireDoubleOrText(json, "free_delivery_over_amount");
    checkString(json, "gst");
    seller.productCount = optInt(json, "product_count");
    seller.ratingCount = optInt(json, "rating_count");
    seller.averageRating = lenientDoubleOr(json, "average_rating", 0.0);
    checkInt(json, "orders_count");
    checkInt(json, "total_rating");
    seller.shop = optRecord<Shop>(json, "shop");
    seller.imageFullUrl = optRecord<ImageFullUrl>(json, "image_full_url");
    return seller;
}
