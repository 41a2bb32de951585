#pragma once
#include <QString>
#include <QtPlugin>

// The phone-number library and what it is built on (protobuf, abseil) live in a module of
// their own that the program loads on the first check; this is what it asks of them.
class PhoneNumberParser
{
public:
    virtual ~PhoneNumberParser() = default;
    // The E.164 form ("+9647701234567") of number when it parses and is a real, dialable
    // number by the library's metadata; else empty. Without a leading "+" the number is
    // read as a national number of region (ISO 3166 two letters, upper case; "ZZ": none).
    virtual QString validE164(const QString &number, const QString &region) const = 0;
};

#define QorvelPhoneNumberParser_iid "org.qorvel.PhoneNumberParser/1"
Q_DECLARE_INTERFACE(PhoneNumberParser, QorvelPhoneNumberParser_iid)
