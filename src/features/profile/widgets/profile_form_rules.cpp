/*
 * Decides the verification marks and the form checks as plain functions of their arguments, with
 * no widget and no stored state. Both mark functions reduce setting and record to a few booleans
 * and leave the rest to markOf(), so the fields share one set of display rules. Texts are returned
 * as translation keys, not as translated words.
 */
#include "features/profile/widgets/profile_form_rules.h"

namespace ProfileFormRules {

namespace {

const QString kVerified = QStringLiteral("assets/svg/verified_svg.svg");
const QString kNotVerified = QStringLiteral("assets/svg/not_verified_svg.svg");

Mark markOf(bool switchedOff, bool changed, bool notVerified, const QString &toolTip)
{
    Mark mark;
    // A mark speaks of the stored value, so it is hidden once the text differs from it. Icon and
    // tooltip are filled in even for a hidden mark.
    mark.shown = !changed && !switchedOff;
    mark.notVerified = notVerified;
    mark.icon = notVerified ? kNotVerified : kVerified;
    mark.toolTip = notVerified ? toolTip : QString();
    return mark;
}

} // namespace

Mark emailMark(const std::optional<CustomerVerification> &verification, const std::optional<ProfileModel> &record,
               bool changed)
{
    // Without the shop's setting the address reads as verified.
    if (!verification)
        return markOf(false, changed, false, QString());
    // A missing record counts as not verified here: setting 1 without a record gives the warning
    // icon, while setting 0 hides the mark altogether.
    const bool notVerified = verification->email == 1 && !(record && record->email_verified_at);
    return markOf(verification->email == 0, changed, notVerified, QStringLiteral("email_not_verified"));
}

Mark phoneMark(const std::optional<CustomerVerification> &verification, const std::optional<ProfileModel> &record,
               bool changed)
{
    if (!verification)
        return markOf(false, changed, false, QString());
    // Unlike the e-mail, the phone needs a loaded record that says 0 before it counts as not
    // verified.
    const bool notVerified = verification->phone == 1 && record && record->is_phone_verified == 0;
    return markOf(verification->phone == 0, changed, notVerified, QStringLiteral("phone_number_not_verified"));
}

bool phoneEditable(const std::optional<ProfileModel> &record)
{
    return record && record->is_phone_verified == 0;
}

std::optional<QString> firstFailure(const Form &form)
{
    // Trimming affects only these checks; the form itself stays as typed.
    const QString password = form.password.trimmed();
    const QString confirm = form.confirmPassword.trimmed();
    if (form.firstName.trimmed().isEmpty())
        return QStringLiteral("first_name_is_required");
    if (form.lastName.trimmed().isEmpty())
        return QStringLiteral("last_name_is_required");
    if (form.email.trimmed().isEmpty())
        return QStringLiteral("email_is_required");
    if (form.phone.trimmed().isEmpty())
        return QStringLiteral("phone_must_be_required");
    // An empty password passes, so the other details can be saved without a new one. Seven
    // characters fail, eight pass.
    if (!password.isEmpty() && password.size() < 8)
        return QStringLiteral("minimum_password_is_8_character");
    if (!confirm.isEmpty() && confirm.size() < 8)
        return QStringLiteral("minimum_password_is_8_character");
    // This also catches one field filled and the other empty: "abcdefgh" with an empty
    // confirmation passes both length checks and fails here.
    if (password != confirm)
        return QStringLiteral("confirm_password_not_matched");
    return std::nullopt;
}

} // namespace ProfileFormRules
