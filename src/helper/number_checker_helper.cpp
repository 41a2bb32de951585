#include "helper/number_checker_helper.h"
#include "helper/country_code_helper.h"

#include <phonenumbers/phonenumberutil.h>

namespace {

using i18n::phonenumbers::PhoneNumber;
using i18n::phonenumbers::PhoneNumberUtil;

std::optional<PhoneNumber> parseValid(const QString &number, const QString &defaultRegion)
{
    const QString trimmed = number.trimmed();
    // Bounded: the parser copies its input several times over.
    if (trimmed.isEmpty() || trimmed.size() > 64)
        return std::nullopt;
    const PhoneNumberUtil *util = PhoneNumberUtil::GetInstance();
    const std::string region = defaultRegion.isEmpty() ? std::string("ZZ") : defaultRegion.toUpper().toStdString();
    PhoneNumber parsed;
    if (util->Parse(trimmed.toStdString(), region, &parsed) != PhoneNumberUtil::NO_PARSING_ERROR)
        return std::nullopt;
    // A number can parse and still not exist.
    if (!util->IsValidNumber(parsed))
        return std::nullopt;
    return parsed;
}

} // namespace

bool NumberCheckerHelper::isNumber(const QString &text)
{
    for (const QChar c : text)
        if (c != QLatin1Char('+') && (c < QLatin1Char('0') || c > QLatin1Char('9')))
            return false;
    return true;
}

QString NumberCheckerHelper::getCountryCode(const QString &phone)
{
    return CountryCodeHelper::getCountryCode(phone);
}

bool NumberCheckerHelper::isValidPhoneNumber(const QString &number, const QString &defaultRegion)
{
    return parseValid(number, defaultRegion).has_value();
}

QString NumberCheckerHelper::toE164(const QString &number, const QString &defaultRegion)
{
    const auto parsed = parseValid(number, defaultRegion);
    if (!parsed)
        return QString();
    std::string formatted;
    PhoneNumberUtil::GetInstance()->Format(*parsed, PhoneNumberUtil::E164, &formatted);
    return QString::fromStdString(formatted);
}
