/*
 * Loads the country list from a JSON resource once and answers lookups on it. Parsing gives each
 * kept entry a dial code with a leading plus sign, and the search relies on that when it skips the
 * first character. Exact matching picks a country from a stored text, while the search matching
 * filters a list as the user types.
 */
#include "common/basewidget/country_code.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

bool CountryCode::matches(const QString &text) const
{
    return code.compare(text, Qt::CaseInsensitive) == 0 || dialCode == text
        || name.compare(text, Qt::CaseInsensitive) == 0;
}

bool CountryCode::matchesSearch(const QString &query) const
{
    const QString q = query.trimmed();
    if (q.isEmpty())
        return true;
    if (name.contains(q, Qt::CaseInsensitive) || nameAr.contains(q, Qt::CaseInsensitive)
        || code.compare(q, Qt::CaseInsensitive) == 0)
        return true;
    QString digits = q;
    if (digits.startsWith(QLatin1Char('+')))
        digits.remove(0, 1);
    // A lone plus sign is the start of a dial code, so it still matches each country.
    if (digits.isEmpty())
        return true;
    // The conversion only tests that the rest is a number; the comparison stays textual and from
    // the start. For "+96" the digits "96" match "+964", but "64" does not.
    bool numeric = false;
    digits.toLongLong(&numeric);
    return numeric && dialCode.mid(1).startsWith(digits);
}

namespace CountryCodes {

QList<CountryCode> parse(const QByteArray &json)
{
    QList<CountryCode> out;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    // Broken JSON or a top level that is not an array gives an empty list, the same result as an
    // empty array.
    if (error.error != QJsonParseError::NoError || !doc.isArray())
        return out;
    const QJsonArray array = doc.array();
    for (const QJsonValue &value : array) {
        if (!value.isObject())
            continue;
        const QJsonObject o = value.toObject();
        CountryCode country{o.value(QLatin1String("name")).toString(), o.value(QLatin1String("code")).toString(),
                            o.value(QLatin1String("dial_code")).toString(),
                            o.value(QLatin1String("name_ar")).toString()};
        if (country.code.isEmpty() || country.dialCode.isEmpty())
            continue;
        if (!country.dialCode.startsWith(QLatin1Char('+')))
            country.dialCode.prepend(QLatin1Char('+'));
        out.append(country);
    }
    return out;
}

const QList<CountryCode> &all()
{
    // The lambda runs on the first call only, so a failed open leaves the list empty for the rest
    // of the run.
    static const QList<CountryCode> countries = [] {
        QFile file(QStringLiteral(":/assets/data/countries.json"));
        if (!file.open(QIODevice::ReadOnly))
            return QList<CountryCode>();
        return parse(file.readAll());
    }();
    return countries;
}

std::optional<CountryCode> firstMatch(const QList<CountryCode> &countries, const QString &text)
{
    for (const CountryCode &country : countries)
        if (country.matches(text))
            return country;
    return std::nullopt;
}

QString dialCodeOf(const QString &isoCode)
{
    if (!isoCode.trimmed().isEmpty()) {
        // Compares ISO codes alone; firstMatch would also accept a dial code or a name here.
        for (const CountryCode &country : all())
            if (country.code.compare(isoCode.trimmed(), Qt::CaseInsensitive) == 0)
                return country.dialCode;
    }
    return QStringLiteral("+964");
}

} // namespace CountryCodes
