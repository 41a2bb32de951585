#pragma once
#include <QString>
#include <QStringList>

// Dial codes inside full phone numbers.
class CountryCodeHelper final
{
public:
    // The dial code of the first country of the picker's table (in its order) whose
    // code occurs in the phone text; empty when none does. The number is expected in
    // international form with its "+"; the table's order decides between codes that
    // share a prefix ("+1" against "+1441").
    static QString getCountryCode(const QString &phone);
    // The number with every occurrence of the code removed (literal text).
    static QString extractPhoneNumber(const QString &countryCode, const QString &number);
    // The dial codes of the country table, in its order.
    static const QStringList &dialCodes();
};
