/*
 * Reads a clearance-sale offer from JSON and writes it back under the same keys. The two
 * directions are separate lists, so a field added to one must be added to the other, or it is lost
 * when a record is written and read again.
 */
#include "common/models/clearance_sale.h"

#include "helper/json_full.h"
#include "helper/shared_words.h"

ClearanceSale ClearanceSale::fromJson(const JsonValue &json)
{
    using namespace JsonRead;
    requireObject(json, "clearance sale");
    ClearanceSale sale;
    sale.id = optInt(json, "id");
    sale.added_by = optWord(json, "added_by");
    sale.product_id = optInt(json, "product_id");
    sale.setup_id = optInt(json, "setup_id");
    sale.user_id = optInt(json, "user_id");
    sale.shop_id = optInt(json, "shop_id");
    // Stays a number instead of becoming a bool, so toJson writes back the number that was read.
    sale.is_active = optInt(json, "is_active");
    sale.discount_type = optWord(json, "discount_type");
    sale.discount_amount = optLenientMoney(json, "discount_amount");
    sale.created_at = optString(json, "created_at");
    sale.updated_at = optString(json, "updated_at");
    return sale;
}

Json ClearanceSale::toJson() const
{
    using JsonRead::opt;
    using JsonRead::str;
    Json j = Json::object();
    j["id"] = opt(id);
    j["added_by"] = str(added_by);
    j["product_id"] = opt(product_id);
    j["setup_id"] = opt(setup_id);
    j["user_id"] = opt(user_id);
    j["shop_id"] = opt(shop_id);
    j["is_active"] = opt(is_active);
    j["discount_type"] = str(discount_type);
    j["discount_amount"] = opt(discount_amount);
    j["created_at"] = str(created_at);
    j["updated_at"] = str(updated_at);
    return j;
}
