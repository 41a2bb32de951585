#include "helper/number_checker_helper.h"
#include "helper/country_code_helper.h"
#include "helper/phone_number_parser.h"
#include "helper/program_module.h"

namespace {

ProgramModule &module()
{
    static ProgramModule phoneNumbers(QStringLiteral("qorvel-phone-numbers.so"));
    return phoneNumbers;
}

// The E.164 form of a valid number, else empty. Without the module no number is valid:
// a check that cannot be made does not let a number through.
QString validE164(const QString &number, const QString &defaultRegion)
{
    const QString trimmed = number.trimmed();
    // Bounded: the parser copies its input several times over.
    if (trimmed.isEmpty() || trimmed.size() > 64)
        return QString();
    const PhoneNumberParser *parser = module().as<PhoneNumberParser>();
    if (!parser)
        return QString();
    const QString region = defaultRegion.isEmpty() ? QStringLiteral("ZZ") : defaultRegion.toUpper();
    return parser->validE164(trimmed, region);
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
    return !validE164(number, defaultRegion).isEmpty();
}

QString NumberCheckerHelper::toE164(const QString &number, const QString &defaultRegion)
{
    return validE164(number, defaultRegion);
}

void NumberCheckerHelper::setModulePath(const QString &path)
{
    module().setPath(path);
}
