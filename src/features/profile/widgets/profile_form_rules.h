#pragma once
#include "core/profile/profile_model.h"
#include "core/config/customer_verification.h"

#include <QString>
#include <optional>

// What the profile form decides without a window: the verification marks of the
// e-mail and phone fields, and the checks before an update.
namespace ProfileFormRules {

struct Mark
{
    bool shown = false;
    QString icon;    // asset path
    QString toolTip; // translation key, empty for none
    bool notVerified = false;
};

// `changed`: the field's text differs from the stored value.
Mark emailMark(const std::optional<CustomerVerification> &verification, const std::optional<ProfileModel> &record,
               bool changed);
Mark phoneMark(const std::optional<CustomerVerification> &verification, const std::optional<ProfileModel> &record,
               bool changed);
// Whether the phone may be edited: only while the record says it is not verified.
bool phoneEditable(const std::optional<ProfileModel> &record);

struct Form
{
    QString firstName, lastName, email, phone, password, confirmPassword;
};
// The key of the first failing check on the trimmed texts, or none.
std::optional<QString> firstFailure(const Form &form);

} // namespace ProfileFormRules
