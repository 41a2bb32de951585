/*
 * Reads the shipping methods on offer and the chosen ones from JSON, and writes a chosen one back.
 * The chosen method's toJson uses the same seven keys as its fromJson, so a key added to one
 * belongs in the other too. A method on offer is only read.
 */
#include "common/models/shipping_method_model.h"
#include "helper/json_full.h"

ShippingMethodModel ShippingMethodModel::fromJson(const JsonValue &json)
{
    using namespace JsonRead;
    requireObject(json, "shipping method");
    ShippingMethodModel method;
    method.id = optInt(json, "id");
    checkString(json, "creator_type");
    method.title = optString(json, "title");
    // Optional here, whereas the cost of a chosen method below is required.
    method.cost = optMoneyOrText(json, "cost");
    method.duration = optString(json, "duration");
    checkString(json, "created_at");
    checkString(json, "updated_at");
    return method;
}

ChosenShippingMethodModel ChosenShippingMethodModel::fromJson(const JsonValue &json)
{
    using namespace JsonRead;
    requireObject(json, "chosen shipping method");
    ChosenShippingMethodModel chosen;
    chosen.id = optInt(json, "id");
    chosen.cart_group_id = optString(json, "cart_group_id");
    chosen.shipping_method_id = requireIntOrText(json, "shipping_method_id");
    chosen.shipping_cost = requireMoneyOrText(json, "shipping_cost");
    chosen.created_at = optString(json, "created_at");
    chosen.updated_at = optString(json, "updated_at");
    chosen.is_check_item_exist = optIntOrText(json, "is_check_item_exist");
    return chosen;
}

Json ChosenShippingMethodModel::toJson() const
{
    Json json = Json::object();
    // The optional fields go through opt and str instead of being skipped when unset, so all seven
    // keys are written each time.
    json["id"] = JsonRead::opt(id);
    json["cart_group_id"] = JsonRead::str(cart_group_id);
    // Written from the integer, so a record read with "3" goes out with the number 3.
    json["shipping_method_id"] = shipping_method_id;
    json["shipping_cost"] = shipping_cost;
    json["created_at"] = JsonRead::str(created_at);
    json["updated_at"] = JsonRead::str(updated_at);
    json["is_check_item_exist"] = JsonRead::opt(is_check_item_exist);
    return json;
}


