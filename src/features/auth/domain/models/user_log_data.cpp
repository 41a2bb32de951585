/*
 * Builds the JSON that AuthRepository::saveUserEmailAndPassword dumps into one settings string,
 * with three keys in every record.
 */
#include "features/auth/domain/models/user_log_data.h"
#include "helper/json_full.h"

Json UserLogData::toJson() const
{
    Json j = Json::object();
    j["country_code"] = JsonRead::str(country_code);
    j["phone_number"] = JsonRead::str(phone_number);
    j["email"] = JsonRead::str(email);
    return j;
}
