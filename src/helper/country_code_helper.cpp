/*
 * Finds a country's dial code inside phone text and cuts it out, using a table read from the app's
 * resources.
 */
#include "helper/country_code_helper.h"

#include <QDebug>
#include <QFile>
#include "helper/json_reader.h"
#include "helper/program_logging.h"

// Read once, on first use; a file that does not open or parse leaves the list empty for the whole
// run, and every lookup then finds nothing.
const QStringList &CountryCodeHelper::dialCodes()
{
    static const QStringList codes = [] {
        QStringList list;
        QFile file(QStringLiteral(":/assets/data/countries.json"));
        if (!file.open(QIODevice::ReadOnly))
            return list;
        const QByteArray text = file.readAll();
        const std::optional<JsonDocument> json = JsonDocument::parse(text);
        if (!json)
            return list;
        for (const JsonValue &entry : json->root()) {
            const JsonValue dialCode = entry["dial_code"];
            if (!dialCode.isString())
                continue;
            const QString code = dialCode.toString().trimmed();
            // An empty code would occur in every phone text and win the search.
            if (!code.isEmpty())
                list.append(code);
        }
        return list;
    }();
    return codes;
}

QString CountryCodeHelper::getCountryCode(const QString &phone)
{
    for (const QString &code : dialCodes())
        if (phone.contains(code))
            return code;
    qCDebug(qorvelAccount).noquote() << "country error: " + QStringLiteral("no country's dial code occurs in \"%1\"").arg(phone);
    return QString();
}

QString CountryCodeHelper::extractPhoneNumber(const QString &countryCode, const QString &number)
{
    if (countryCode.isEmpty())
        return number;
    QString national = number;
    // The "+" in a code protects later digits: "+1" turns "+15551212" into "5551212".
    national.remove(countryCode);
    return national;
}
