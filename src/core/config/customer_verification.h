#pragma once
#include "helper/json_reader.h"

// Which sign-up verifications apply. The phone is always verified, whatever the
// backend says: the account is built on the phone number.
struct CustomerVerification
{
    std::optional<qint64> status;
    qint64 phone = 1;
    std::optional<qint64> email;
    std::optional<qint64> firebase;

    static CustomerVerification fromJson(const JsonValue &json);
    Json toJson() const;
};
