/*
 * Reads the shop's sign-in options and writes them back as JSON. CustomerLogin holds two optional
 * groups and hands each to its own type, in both directions. The two directions must name the same
 * keys, or a written record loses values when it is read again.
 */
#include "core/config/customer_login.h"
#include "helper/json_full.h"

LoginOption LoginOption::fromJson(const JsonValue &json)
{
    JsonRead::requireObject(json, "login_option");
    LoginOption option;
    option.manual_login = JsonRead::optLenientInt(json, "manual_login");
    option.otp_login = JsonRead::optLenientInt(json, "otp_login");
    option.social_login = JsonRead::optLenientInt(json, "social_login");
    return option;
}

Json LoginOption::toJson() const
{
    // Written under the keys it is read from, so the record survives a round trip.
    Json j = Json::object();
    // The key is set even when the option is empty; opt turns the optional into the JSON value.
    j["manual_login"] = JsonRead::opt(manual_login);
    j["otp_login"] = JsonRead::opt(otp_login);
    j["social_login"] = JsonRead::opt(social_login);
    return j;
}

SocialMediaLoginOptions SocialMediaLoginOptions::fromJson(const JsonValue &json)
{
    JsonRead::requireObject(json, "social_media_login_options");
    SocialMediaLoginOptions options;
    options.google = JsonRead::optLenientInt(json, "google");
    options.facebook = JsonRead::optLenientInt(json, "facebook");
    options.apple = JsonRead::optLenientInt(json, "apple");
    return options;
}

Json SocialMediaLoginOptions::toJson() const
{
    Json j = Json::object();
    j["google"] = JsonRead::opt(google);
    j["facebook"] = JsonRead::opt(facebook);
    j["apple"] = JsonRead::opt(apple);
    return j;
}

// Either group may be missing and then stays empty, which is different from a group that is there
// with no options set.
CustomerLogin CustomerLogin::fromJson(const JsonValue &json)
{
    JsonRead::requireObject(json, "customer_login");
    CustomerLogin login;
    login.login_option = JsonRead::optRecord<LoginOption>(json, "login_option");
    login.social_media_login_options = JsonRead::optRecord<SocialMediaLoginOptions>(json, "social_media_login_options");
    return login;
}

Json CustomerLogin::toJson() const
{
    Json j = Json::object();
    // An absent group is left out altogether, so it reads back as absent and not as an empty
    // record. Dereferencing it without this test would be undefined.
    if (login_option)
        j["login_option"] = login_option->toJson();
    if (social_media_login_options)
        j["social_media_login_options"] = social_media_login_options->toJson();
    return j;
}
