/*
 * Holds the customer's record as plain data, with optionals keeping a value that was not given
 * apart from an empty or zero one.
 */
#pragma once
#include "data/model/image_full_url.h"
#include "helper/json_reader.h"
#include "helper/money.h"

// The signed-in customer's own record.
struct ProfileModel
{
    std::optional<qint64> id;
    std::optional<QString> name;
    std::optional<QString> _method;
    std::optional<QString> f_name;
    std::optional<QString> l_name;
    std::optional<QString> phone;
    std::optional<QString> image;
    std::optional<ImageFullUrl> image_full_url;
    std::optional<QString> email;
    // Absent: the e-mail address is not verified.
    std::optional<QString> email_verified_at;
    std::optional<QString> created_at;
    std::optional<QString> updated_at;
    std::optional<Money> wallet_balance;
    // The one field that is not optional: absent points are read as zero, so code using it needs
    // no check.
    Money loyalty_point;
    std::optional<QString> referral_code;
    std::optional<qint64> referral_user_count;
    std::optional<double> orders_count;
    std::optional<qint64> is_phone_verified; // 0: not verified

    static ProfileModel fromJson(const JsonValue &json);
    // Writes a subset of the fields, so it is no full copy of the record.
    Json toJson() const;
};
