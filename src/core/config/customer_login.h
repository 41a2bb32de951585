/*
 * Holds the sign-in options as optional numbers, so that an option the backend left out differs
 * from one sent as 0.
 */
#pragma once
#include "helper/json_reader.h"

// Which ways of signing in the shop offers (1 each when on).
struct LoginOption
{
    std::optional<qint64> manual_login;
    std::optional<qint64> otp_login;
    std::optional<qint64> social_login;

    static LoginOption fromJson(const JsonValue &json);
    Json toJson() const;
};

struct SocialMediaLoginOptions
{
    std::optional<qint64> google;
    std::optional<qint64> facebook;
    std::optional<qint64> apple;

    static SocialMediaLoginOptions fromJson(const JsonValue &json);
    Json toJson() const;
};

// The two groups are independent: either can be absent while the other is present.
struct CustomerLogin
{
    std::optional<LoginOption> login_option;
    std::optional<SocialMediaLoginOptions> social_media_login_options;

    static CustomerLogin fromJson(const JsonValue &json);
    Json toJson() const;
};
