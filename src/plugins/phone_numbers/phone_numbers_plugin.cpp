// The phone-number library's side of PhoneNumberParser, built as a module of its own.
#include "helper/phone_number_parser.h"

#include <QObject>

#include <phonenumbers/phonenumberutil.h>

namespace {

using i18n::phonenumbers::PhoneNumber;
using i18n::phonenumbers::PhoneNumberUtil;

class PhoneNumbersPlugin final : public QObject, public PhoneNumberParser
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QorvelPhoneNumberParser_iid)
    Q_INTERFACES(PhoneNumberParser)

public:
    QString validE164(const QString &number, const QString &region) const override
    {
        const PhoneNumberUtil *util = PhoneNumberUtil::GetInstance();
        PhoneNumber parsed;
        if (util->Parse(number.toStdString(), region.toStdString(), &parsed) != PhoneNumberUtil::NO_PARSING_ERROR)
            return QString();
        // A number can parse and still not exist.
        if (!util->IsValidNumber(parsed))
            return QString();
        std::string formatted;
        util->Format(parsed, PhoneNumberUtil::E164, &formatted);
        return QString::fromStdString(formatted);
    }
};

} // namespace

#include "phone_numbers_plugin.moc"
