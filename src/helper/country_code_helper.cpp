#include "helper/country_code_helper.h"

#include <QDebug>
#include <QFile>
#include <nlohmann/json.hpp>

const QStringList &CountryCodeHelper::dialCodes()
{
    static const QStringList codes = [] {
        QStringList list;
        QFile file(QStringLiteral(":/assets/data/countries.json"));
        if (!file.open(QIODevice::ReadOnly))
            return list;
        const QByteArray text = file.readAll();
        const auto json = nlohmann::ordered_json::parse(text.constBegin(), text.constEnd(), nullptr, false);
        if (json.is_discarded() || !json.is_array())
            return list;
        for (const auto &entry : json) {
            if (!entry.is_object())
                continue;
            auto it = entry.find("dial_code");
            if (it == entry.end() || !it->is_string())
                continue;
            const QString code = QString::fromStdString(it->get<std::string>()).trimmed();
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
    qDebug().noquote() << "country error: " + QStringLiteral("no country's dial code occurs in \"%1\"").arg(phone);
    return QString();
}

QString CountryCodeHelper::extractPhoneNumber(const QString &countryCode, const QString &number)
{
    if (countryCode.isEmpty())
        return number;
    QString national = number;
    national.remove(countryCode);
    return national;
}
