#pragma once
#include "helper/json_reader.h"

// The body of a sign-in through an outside account.
struct SocialLoginModel
{
    std::optional<QString> token;
    std::optional<QString> unique_id;
    std::optional<QString> medium; // "google" or "apple"
    std::optional<QString> email;

    Json toJson() const
    {
        Json j = Json::object();
        j["token"] = JsonRead::str(token);
        j["unique_id"] = JsonRead::str(unique_id);
        j["medium"] = JsonRead::str(medium);
        j["email"] = JsonRead::str(email);
        return j;
    }
};
