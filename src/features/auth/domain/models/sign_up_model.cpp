/*
 * Builds the JSON body from the sign-up fields, each passed through JsonRead::str. All six keys
 * are written whether or not a field is set.
 */
#include "features/auth/domain/models/sign_up_model.h"
#include "helper/json_full.h"

Json SignUpModel::toJson() const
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
