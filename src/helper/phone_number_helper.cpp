/*
 * Brings a typed phone number to the form "+", dial code, national digits by text rules alone,
 * without checking its length or characters.
 */
#include "helper/phone_number_helper.h"

QString PhoneNumberHelper::normalize(const QString &raw, const QString &dialCode)
{
    QString number;
    number.reserve(raw.size());
    for (const QChar c : raw)
        if (!c.isSpace())
            number.append(c);

    const QString code = dialCode.startsWith(QLatin1Char('+')) ? dialCode : QLatin1Char('+') + dialCode;
    const QString dialDigits = code.mid(1);
    if (number.startsWith(QLatin1Char('+')))
        return number;

    // Zeros go before the dial code is looked for, so with code 964 both "0770123" and
    // "00964770123" become "+964770123".
    qsizetype zeros = 0;
    while (zeros < number.size() && number.at(zeros) == QLatin1Char('0'))
        ++zeros;
    number.remove(0, zeros);
    // An empty dial code would make every number "start with" it.
    if (!dialDigits.isEmpty() && number.startsWith(dialDigits))
        return QLatin1Char('+') + number;
    return code + number;
}
