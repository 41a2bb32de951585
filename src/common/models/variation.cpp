/*
 * Reads one product variant from JSON; the price is required, type and stock are optional, and
 * "sku" is not kept.
 */
#include "common/models/variation.h"

Variation Variation::fromJson(const JsonValue &json)
{
    JsonRead::requireObject(json, "variation");
    Variation v;
    v.type = JsonRead::optString(json, "type");
    v.price = JsonRead::requireMoney(json, "price"); // absent, null and "100" all fail
    JsonRead::checkString(json, "sku");
    v.qty = JsonRead::optInt(json, "qty");
    return v;
}
