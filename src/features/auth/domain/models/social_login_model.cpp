/*
 * Builds the sign-in body from the outside account's fields; the four keys are there even when a
 * field is unset.
 */
#include "features/auth/domain/models/social_login_model.h"
#include "helper/json_full.h"

Json SocialLoginModel::toJson() const
{
    Json j = Json::object();
    j["token"] = JsonRead::str(token);
    j["unique_id"] = JsonRead::str(unique_id);
    j["medium"] = JsonRead::str(medium);
    j["email"] = JsonRead::str(email);
    return j;
}
