/*
 * Checks entries of four kinds without keeping their content. Each reader returns an empty value
 * once the checks pass, so a list of three languages becomes a vector of three empty records.
 */
#include "core/config/language.h"

Language Language::fromJson(const JsonValue &json)
{
    JsonRead::requireObject(json, "language entry");
    JsonRead::optString(json, "code");
    JsonRead::optString(json, "name");
    return {};
}

ColorsModel ColorsModel::fromJson(const JsonValue &json)
{
    JsonRead::requireObject(json, "colour entry");
    JsonRead::optInt(json, "id");
    // The four keys share one check, as each must be text if it is there; the id above is a
    // number.
    for (const char *dropped : {"name", "code", "created_at", "updated_at"})
        JsonRead::optString(json, dropped);
    return {};
}

SocialLogin SocialLogin::fromJson(const JsonValue &json)
{
    JsonRead::requireObject(json, "social login entry");
    JsonRead::optString(json, "login_medium");
    JsonRead::optBool(json, "status");
    return {};
}

OfflinePayment OfflinePayment::fromJson(const JsonValue &json)
{
    JsonRead::requireObject(json, "offline_payment");
    JsonRead::optString(json, "name");
    JsonRead::optString(json, "image");
    return {};
}
