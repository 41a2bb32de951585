#pragma once
#include "helper/json_reader.h"

// The remember-me record. It never holds the password.
struct UserLogData
{
    std::optional<QString> country_code;
    std::optional<QString> phone_number;
    std::optional<QString> email;

    Json toJson() const;
};
