#pragma once
#include <QString>

// The content rules that the sign-up form and the registration's last step share.
// A null text counts as absent and fails both.
class RegistrationFormValidator final
{
public:
    // At least three words, split at any run of whitespace (spaces, tabs, line breaks).
    static bool isTripleName(const QString &text);
    // At least 5 characters once the blanks at both ends are gone.
    static bool isUsableAddress(const QString &text);
};
