/*
 * Reads the customer's record from the backend's JSON and writes part of it back. The two
 * directions are not symmetric: the full image record, the referral fields, the order count and
 * the phone verification flag are read but not written, so a record passed through toJson() and
 * fromJson() loses them.
 */
#include "core/profile/profile_model.h"
#include "helper/json_full.h"

ProfileModel ProfileModel::fromJson(const JsonValue &json)
{
    JsonRead::requireObject(json, "profile");
    ProfileModel p;
    p.id = JsonRead::optInt(json, "id");
    p.name = JsonRead::optString(json, "name");
    p._method = JsonRead::optString(json, "_method");
    p.f_name = JsonRead::optString(json, "f_name");
    p.l_name = JsonRead::optString(json, "l_name");
    p.phone = JsonRead::optString(json, "phone");
    p.image = JsonRead::optString(json, "image");
    p.image_full_url = JsonRead::optRecord<ImageFullUrl>(json, "image_full_url");
    p.email = JsonRead::optString(json, "email");
    p.email_verified_at = JsonRead::optString(json, "email_verified_at");
    p.created_at = JsonRead::optString(json, "created_at");
    p.updated_at = JsonRead::optString(json, "updated_at");
    p.wallet_balance = JsonRead::optMoney(json, "wallet_balance");
    // Missing points count as zero, whereas a missing wallet balance stays absent.
    p.loyalty_point = JsonRead::optMoney(json, "loyalty_point").value_or(0);
    p.referral_code = JsonRead::optString(json, "referral_code");
    p.referral_user_count = JsonRead::optIntOrText(json, "referral_user_count");
    p.orders_count = JsonRead::optDoubleOrText(json, "orders_count");
    // Only checked, not kept: the record has no field for this token.
    JsonRead::checkString(json, "email_verification_token");
    p.is_phone_verified = JsonRead::optInt(json, "is_phone_verified");
    return p;
}

Json ProfileModel::toJson() const
{
    // Generic because the optionals hold different types; an absent value is written as null, so
    // its key stays in the object.
    auto number = [](const auto &value) { return value ? Json(*value) : Json(nullptr); };
    Json j = Json::object();
    j["id"] = number(id);
    j["name"] = JsonRead::str(name);
    j["_method"] = JsonRead::str(_method);
    j["f_name"] = JsonRead::str(f_name);
    j["l_name"] = JsonRead::str(l_name);
    j["phone"] = JsonRead::str(phone);
    j["image"] = JsonRead::str(image);
    j["email"] = JsonRead::str(email);
    j["email_verified_at"] = JsonRead::str(email_verified_at);
    j["created_at"] = JsonRead::str(created_at);
    j["updated_at"] = JsonRead::str(updated_at);
    j["wallet_balance"] = number(wallet_balance);
    // Not an optional, so it needs no null case.
    j["loyalty_point"] = loyalty_point;
    return j;
}
