#pragma once
#include "helper/json_reader.h"

// The remember-me record. It never holds the password.
struct UserLogData
{
    std::optional<QString> country_code;
    std::optional<QString> phone_number;
    std::optional<QString> email;

    Json toJson() const
    {
        Json j = Json::object();
        j["country_code"] = JsonRead::str(country_code);
        j["phone_number"] = JsonRead::str(phone_number);
        j["email"] = JsonRead::str(email);
        return j;
    }
};
