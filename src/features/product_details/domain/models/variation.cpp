/*
 * Reads one product variation from a JSON object, leaving absent values empty.
 */
#include "features/product_details/domain/models/variation.h"

Variation Variation::fromJson(const JsonValue &json)
{
    JsonRead::requireObject(json, "variation");
    Variation v;
    v.type = JsonRead::optString(json, "type");
    v.price = JsonRead::optDouble(json, "price");
    // The result is dropped: Variation has no field for it.
    JsonRead::optString(json, "sku");
    v.qty = JsonRead::optInt(json, "qty");
    return v;
}
