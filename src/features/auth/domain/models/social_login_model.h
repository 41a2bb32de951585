#pragma once
#include "helper/json_reader.h"

// The body of a sign-in through an outside account.
struct SocialLoginModel
{
    std::optional<QString> token;
    std::optional<QString> unique_id;
    std::optional<QString> medium; // "google" or "apple"
    std::optional<QString> email;

    Json toJson() const;
};
