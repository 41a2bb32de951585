/*
 * Reads and writes the sign-up verification switches. The phone switch is not read: it keeps the
 * value 1 from the header, whatever the input holds.
 */
#include "core/config/customer_verification.h"
#include "helper/json_full.h"

CustomerVerification CustomerVerification::fromJson(const JsonValue &json)
{
    JsonRead::requireObject(json, "customer_verification");
    CustomerVerification verification;
    verification.status = JsonRead::optLenientInt(json, "status");
    verification.email = JsonRead::optLenientInt(json, "email");
    verification.firebase = JsonRead::optLenientInt(json, "firebase");
    return verification;
}

Json CustomerVerification::toJson() const
{
    Json j = Json::object();
    j["status"] = JsonRead::opt(status);
    // Written straight from a plain integer, so a record that was read gives 1 here even if its
    // source said 0.
    j["phone"] = phone;
    j["email"] = JsonRead::opt(email);
    j["firebase"] = JsonRead::opt(firebase);
    return j;
}
