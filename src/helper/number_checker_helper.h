#pragma once
#include <QString>

// Phone-number tests for identifier and phone fields.
class NumberCheckerHelper final
{
public:
    // True when every character is one of "+0123456789"; the empty text counts.
    static bool isNumber(const QString &text);
    // See CountryCodeHelper::getCountryCode.
    static QString getCountryCode(const QString &phone);
    // True when the number is a real, dialable number by libphonenumber's metadata.
    // Without a leading "+" the number is read as a national number of defaultRegion
    // (ISO 3166 two-letter code); a number that does not parse is not valid.
    static bool isValidPhoneNumber(const QString &number, const QString &defaultRegion = QString());
    // The international E.164 form ("+9647701234567") of a valid number, else empty.
    static QString toE164(const QString &number, const QString &defaultRegion = QString());
    // Where the phone-number module is looked for (tests); see ProgramModule::setPath.
    static void setModulePath(const QString &path);
};
