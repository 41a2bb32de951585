#pragma once
#include <QString>

// Typed phone numbers in the international form the backend expects.
class PhoneNumberHelper final
{
public:
    // Blanks go; a number that starts with "+" is kept as it is; otherwise leading
    // zeros go and the dial code is put in front, unless the number already starts
    // with the dial code's digits (then only "+" is). `dialCode` may lack its "+".
    static QString normalize(const QString &raw, const QString &dialCode);
};
