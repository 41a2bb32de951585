#pragma once
#include "helper/json_reader.h"

// An identity handed to the code request (phone, e-mail or both set to it).
struct SignUpModel
{
    std::optional<QString> f_name;
    std::optional<QString> l_name;
    std::optional<QString> phone;
    std::optional<QString> email;
    std::optional<QString> password;
    std::optional<QString> referral_code = QString();

    Json toJson() const;
};
