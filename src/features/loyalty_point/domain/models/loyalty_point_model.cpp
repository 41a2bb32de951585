/*
 * Turns the backend's JSON for a page of point history into plain records and back. The page reads
 * each of its rows through the row's own reader, and both write absent scalars as null. A value of
 * the wrong kind makes the read fail instead of passing as a default.
 */
#include "features/loyalty_point/domain/models/loyalty_point_model.h"
#include "helper/json_full.h"

#include <cmath>
#include <limits>

using namespace JsonRead;

namespace {

Json optionalInt(const std::optional<qint64> &value) { return value ? Json(*value) : Json(nullptr); }

// A number's whole part; none for a missing or null value, a failed read for anything
// that is no number or whose whole part is beyond 64 bits.
std::optional<qint64> wholePart(const JsonValue &json, std::string_view key)
{
    const JsonValue v = find(json, key);
    if (!v)
        return std::nullopt;
    // Integers are taken directly, without a detour through double, which would round values
    // beyond 2^53. Only a number such as 12.7 goes on to the cut below.
    if (const std::optional<qint64> whole = v.toInt64())
        return whole;
    if (!v.isNumber())
        fail(key, "a number");
    // Cuts toward zero: 12.7 gives 12 and -12.7 gives -12. The range must be checked before the
    // cast, since casting a double beyond qint64 is undefined.
    const double cut = std::trunc(v.toDouble());
    // 2^63 is the first double beyond qint64.
    if (!std::isfinite(cut) || cut >= 9223372036854775808.0 || cut < -9223372036854775808.0)
        fail(key, "a number within range");
    return qint64(cut);
}

} // namespace

LoyaltyPointList LoyaltyPointList::fromJson(const JsonValue &json)
{
    requireObject(json, "point transaction");
    LoyaltyPointList row;
    row.id = optInt(json, "id");
    row.user_id = optInt(json, "user_id");
    row.transaction_id = optString(json, "transaction_id");
    row.credit = optInt(json, "credit");
    row.debit = optInt(json, "debit");
    // The one field a row must have; the others may be absent.
    row.balance = requireMoney(json, "balance");
    row.reference = optString(json, "reference");
    row.transaction_type = optString(json, "transaction_type");
    row.created_at = optString(json, "created_at");
    row.updated_at = optString(json, "updated_at");
    return row;
}

Json LoyaltyPointList::toJson() const
{
    Json json = Json::object();
    json["id"] = optionalInt(id);
    json["user_id"] = optionalInt(user_id);
    json["transaction_id"] = str(transaction_id);
    json["credit"] = optionalInt(credit);
    json["debit"] = optionalInt(debit);
    json["balance"] = balance;
    json["reference"] = str(reference);
    json["transaction_type"] = str(transaction_type);
    json["created_at"] = str(created_at);
    json["updated_at"] = str(updated_at);
    return json;
}

LoyaltyPointModel LoyaltyPointModel::fromJson(const JsonValue &json)
{
    requireObject(json, "point history");
    LoyaltyPointModel model;
    model.limit = optInt(json, "limit");
    model.offset = optInt(json, "offset");
    model.total_loyalty_point = wholePart(json, "total_loyalty_point");
    model.loyalty_point_list = optRecords<LoyaltyPointList>(json, "loyalty_point_list");
    return model;
}

Json LoyaltyPointModel::toJson() const
{
    Json json = Json::object();
    json["limit"] = optionalInt(limit);
    json["offset"] = optionalInt(offset);
    json["total_loyalty_point"] = optionalInt(total_loyalty_point);
    // With no list the key is left out, while an empty list is written as [], so reading it back
    // keeps the two apart.
    if (loyalty_point_list) {
        Json list = Json::array();
        for (const LoyaltyPointList &row : *loyalty_point_list)
            list.push_back(row.toJson());
        json["loyalty_point_list"] = std::move(list);
    }
    return json;
}
