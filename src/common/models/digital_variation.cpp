/*
 * Reads one file variant of a digital product from JSON and writes it back under the same eight
 * keys.
 */
#include "common/models/digital_variation.h"
#include "helper/json_full.h"

DigitalVariation DigitalVariation::fromJson(const JsonValue &json)
{
    using namespace JsonRead;
    requireObject(json, "digital variation");
    DigitalVariation v;
    v.id = optInt(json, "id");
    v.product_id = optInt(json, "product_id");
    v.variant_key = optString(json, "variant_key");
    v.sku = optString(json, "sku");
    v.price = optInt(json, "price");
    v.file = optString(json, "file");
    v.created_at = optString(json, "created_at");
    v.updated_at = optString(json, "updated_at");
    return v;
}

// Numbers go through opt and texts through str. A new field needs a line here as well as in
// fromJson, or writing a record and reading it again drops it.
Json DigitalVariation::toJson() const
{
    using JsonRead::opt;
    using JsonRead::str;
    Json j = Json::object();
    j["id"] = opt(id);
    j["product_id"] = opt(product_id);
    j["variant_key"] = str(variant_key);
    j["sku"] = str(sku);
    j["price"] = opt(price);
    j["file"] = str(file);
    j["created_at"] = str(created_at);
    j["updated_at"] = str(updated_at);
    return j;
}
