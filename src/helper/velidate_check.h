#pragma once
#include <QString>
#include <optional>

// Validators of form fields: the text to show under the field, or nothing when the
// value is acceptable. An absent value is a null QString and counts as empty. Lengths
// count characters as typed, without trimming.
class ValidateCheck final
{
public:
    static std::optional<QString> validateEmptyText(const QString &value, const QString &messageKey);
    static std::optional<QString> validatePassword(const QString &value);
    static std::optional<QString> validateConfirmPassword(const QString &value, const QString &password);
    static std::optional<QString> validateEmail(const QString &value);

    // True when the text holds an e-mail address by the RFC 5322 pattern (lower-case
    // letters only, found anywhere in the text).
    static bool containsEmailAddress(const QString &value);
};
