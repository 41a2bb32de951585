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

    Json toJson() const
    {
        Json j = Json::object();
        j["f_name"] = JsonRead::str(f_name);
        j["l_name"] = JsonRead::str(l_name);
        j["phone"] = JsonRead::str(phone);
        j["email"] = JsonRead::str(email);
        j["password"] = JsonRead::str(password);
        j["referral_code"] = JsonRead::str(referral_code);
        return j;
    }
};
