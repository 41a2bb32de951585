#pragma once
#include <QString>

// Tells an e-mail from a phone number in an identifier field.
class EmailCheckerHelper final
{
public:
    // True when the text does not begin with name@host.tld (a host of letters and
    // digits only; whatever follows the first dot and letters is not looked at).
    static bool isNotValid(const QString &email);
};
