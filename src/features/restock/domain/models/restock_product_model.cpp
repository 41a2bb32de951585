/*
 * Reads pages of restock requests from the shop's JSON and writes them back. A page reads its list
 * through Data::fromJson, and its toJson calls that of each request. Absent values stay absent in
 * the optional fields, except the total, which falls back to 0.
 */
#include "features/restock/domain/models/restock_product_model.h"
#include "helper/json_full.h"

namespace {

// Keeps the key in the output with a null when there is no value, so that absent is not mistaken
// for 0.
Json intOrNull(const std::optional<qint64> &value)
{
    return value ? Json(*value) : Json(nullptr);
}

} // namespace

Data Data::fromJson(const JsonValue &json)
{
    using namespace JsonRead;
    requireObject(json, "restock request");
    Data request;
    request.id = optInt(json, "id");
    request.product_id = optInt(json, "product_id");
    request.variant = optString(json, "variant");
    request.created_at = optString(json, "created_at");
    request.updated_at = optString(json, "updated_at");
    request.fcm_topic = optString(json, "fcm_topic");
    request.restock_product_customers_count = optInt(json, "restock_product_customers_count");
    request.product = optRecord<Product>(json, "product");
    return request;
}

Json Data::toJson() const
{
    Json json = Json::object();
    json["id"] = intOrNull(id);
    json["product_id"] = intOrNull(product_id);
    json["variant"] = JsonRead::str(variant);
    json["created_at"] = JsonRead::str(created_at);
    json["updated_at"] = JsonRead::str(updated_at);
    json["fcm_topic"] = JsonRead::str(fcm_topic);
    json["restock_product_customers_count"] = intOrNull(restock_product_customers_count);
    return json;
}

RestockProductModel RestockProductModel::fromJson(const JsonValue &json)
{
    using namespace JsonRead;
    requireObject(json, "restock requests");
    RestockProductModel page;
    page.data = optRecords<Data>(json, "data");
    page.total_size = optInt(json, "total_size").value_or(0);
    page.limit = optString(json, "limit");
    page.offset = optString(json, "offset");
    return page;
}

Json RestockProductModel::toJson() const
{
    Json json = Json::object();
    // A page without a list leaves the key out, while an empty list is written as []; reading
    // either back gives the same state again.
    if (data) {
        Json list = Json::array();
        for (const Data &request : *data)
            list.push_back(request.toJson());
        json["data"] = std::move(list);
    }
    json["total_size"] = total_size;
    json["limit"] = JsonRead::str(limit);
    json["offset"] = JsonRead::str(offset);
    return json;
}

std::optional<int> RestockProductModel::offsetNumber() const
{
    if (!offset)
        return std::nullopt;
    bool ok = false;
    // Spaces around the number do no harm: " 2 " gives 2. Text such as "abc" or "2.5", an empty
    // text or a number too large for int clears ok, and "0" or "-1" fails the check for a positive
    // page, so all of these give none.
    const int number = offset->trimmed().toInt(&ok);
    return ok && number > 0 ? std::optional<int>(number) : std::nullopt;
}
