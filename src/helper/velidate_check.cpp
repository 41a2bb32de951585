/*
 * Checks form values and returns the message to show, where an empty optional means the value
 * passed. Each validator tests for emptiness first, so a blank field gets the "required" message
 * rather than one about length, mismatch or format. The two required-text checks with a fallback
 * still return a visible message when the translation is empty.
 */
#include "helper/velidate_check.h"
#include "localization/language_constrants.h"

#include <QRegularExpression>

namespace {

const QString kRequiredFallback = QStringLiteral("This field is required");

QString translatedOr(const char *key, const QString &fallback)
{
    const QString text = getTranslated(key);
    return text.isEmpty() ? fallback : text;
}

} // namespace

std::optional<QString> ValidateCheck::validateEmptyText(const QString &value, const QString &messageKey)
{
    if (!value.isEmpty())
        return std::nullopt;
    const QString text = getTranslated(messageKey);
    return text.isEmpty() ? kRequiredFallback : text;
}

std::optional<QString> ValidateCheck::validatePassword(const QString &value)
{
    if (value.isEmpty())
        return translatedOr("password_must_be_required", kRequiredFallback);
    // size() counts UTF-16 units: 7 plain letters are refused and 8 pass, while an emoji outside
    // the basic plane counts as 2.
    if (value.size() < 8)
        return getTranslated("minimum_password_is_8_character");
    return std::nullopt;
}

std::optional<QString> ValidateCheck::validateConfirmPassword(const QString &value, const QString &password)
{
    if (value.isEmpty())
        return getTranslated("confirm_password_must_be_required");
    if (value != password)
        return getTranslated("confirm_password_not_matched");
    return std::nullopt;
}

std::optional<QString> ValidateCheck::validateEmail(const QString &value)
{
    // The warning sign is added here, outside the translation, so the translated texts need not
    // carry it.
    if (value.isEmpty())
        return QStringLiteral("⚠ ") + getTranslated("email_is_required");
    if (!containsEmailAddress(value))
        return QStringLiteral("⚠ ") + getTranslated("enter_valid_email_address");
    return std::nullopt;
}

bool ValidateCheck::containsEmailAddress(const QString &value)
{
    // The widely published RFC 5322 pattern, lower case only, searched anywhere.
    static const QRegularExpression pattern(QStringLiteral(
        R"re((?:[a-z0-9!#$%&'*+/=?^_`{|}~-]+(?:\.[a-z0-9!#$%&'*+/=?^_`{|}~-]+)*)re"
        R"re(|"(?:[\x01-\x08\x0b\x0c\x0e-\x1f\x21\x23-\x5b\x5d-\x7f]|\\[\x01-\x09\x0b\x0c\x0e-\x7f])*"))re"
        R"re(@(?:(?:[a-z0-9](?:[a-z0-9-]*[a-z0-9])?\.)+[a-z0-9](?:[a-z0-9-]*[a-z0-9])?)re"
        R"re(|\[(?:(?:25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)\.){3})re"
        R"re((?:25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?|[a-z0-9-]*[a-z0-9]:)re"
        R"re((?:[\x01-\x08\x0b\x0c\x0e-\x1f\x21-\x5a\x53-\x7f]|\\[\x01-\x09\x0b\x0c\x0e-\x7f])+)\]))re"));
    return pattern.match(value).hasMatch();
}
