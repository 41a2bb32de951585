#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// One country of the code picker, as the country list gives it.
struct CountryCode
{
    QString name;     // as the list writes it; never translated
    QString code;     // ISO 3166 two-letter code
    QString dialCode; // with the leading "+"
    QString nameAr;   // the Arabic name, used only to find a country by search

    // The picker's matching rule, first that holds: the ISO code ignoring case, the
    // dial code exactly, the name ignoring case.
    bool matches(const QString &text) const;
    // The dialog's search: the text found in the name (either language), the ISO code
    // or the dial code, ignoring case and a leading "+".
    bool matchesSearch(const QString &query) const;

    friend bool operator==(const CountryCode &, const CountryCode &) = default;
};

namespace CountryCodes {

// The program's country list (":/assets/data/countries.json") in its own order,
// read once; empty when the asset cannot be read.
const QList<CountryCode> &all();
// Reads a list in that format; entries without a code or a dial code are skipped.
QList<CountryCode> parse(const QByteArray &json);
// The first country that matches `text`, in list order.
std::optional<CountryCode> firstMatch(const QList<CountryCode> &countries, const QString &text);
// The dial code of the country with ISO code `isoCode` (ignoring case) in the program's
// list; "+964" (Iraq, the shop's own) when the list does not know it.
QString dialCodeOf(const QString &isoCode);

} // namespace CountryCodes
