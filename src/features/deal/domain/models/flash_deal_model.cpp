/*
 * Reads a flash deal from JSON, which must be an object, and keeps just the id and the end date;
 * the remaining fields go through a type check and their values are dropped.
 */
#include "features/deal/domain/models/flash_deal_model.h"

FlashDealModel FlashDealModel::fromJson(const JsonValue &json)
{
    using namespace JsonRead;
    requireObject(json, "flash deal");
    FlashDealModel deal;
    deal.id = optInt(json, "id");
    checkString(json, "title");
    checkString(json, "start_date");
    deal.endDate = optString(json, "end_date");
    checkString(json, "background_color");
    checkString(json, "text_color");
    checkString(json, "banner");
    checkString(json, "slug");
    checkString(json, "created_at");
    checkString(json, "updated_at");
    checkInt(json, "product_id");
    checkString(json, "deal_type");
    return deal;
}
