/*
 * Turns doubles, exact amounts and counts into text that carries no currency symbol. The plain()
 * forms make sure that a finite value shows a decimal point, and the compact forms shorten large
 * counts. compactShort() asks ICU and falls back on compact(), which needs no locale data, so a
 * count gets a text either way.
 */
#include "helper/number_text.h"

#include "helper/money.h"

#include <unicode/locid.h>
#include <unicode/numberformatter.h>

#include <charconv>
#include <cmath>

QString NumberText::plain(double value)
{
    // Non-finite values leave first: to_chars has its own spellings for them, and the ".0" below
    // would be added to those.
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    // Shortest round-trip digits in fixed notation (a double needs at most ~330 chars).
    char buffer[400];
    const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    // to_chars writes no terminating zero, so the length comes from result.ptr.
    QString text = QString::fromLatin1(buffer, int(result.ptr - buffer));
    if (!text.contains(QLatin1Char('.')))
        text += QStringLiteral(".0");
    return text;
}

QString NumberText::plain(const Money &value)
{
    QString text = value.exactText();
    if (!text.contains(QLatin1Char('.')))
        text += QStringLiteral(".0");
    return text;
}

QString NumberText::compact(qint64 value)
{
    const bool negative = value < 0;
    // Negated as a double, since the lowest qint64 has no positive counterpart and negating it as
    // an integer would overflow.
    const double magnitude = negative ? -double(value) : double(value);
    // Largest step first, because the first one that fits wins: 1 500 000 stops at "M" and gives
    // "1.5M".
    static const std::pair<double, QChar> steps[] = {{1e9, QLatin1Char('B')}, {1e6, QLatin1Char('M')}, {1e3, QLatin1Char('K')}};
    for (const auto &[size, suffix] : steps) {
        if (magnitude >= size) {
            // Cut, not rounded: 1 999 reads "1.9K", never "2.0K".
            const double tenths = std::floor(magnitude / size * 10) / 10;
            QString text = QString::number(tenths, 'f', tenths == std::floor(tenths) ? 0 : 1);
            return (negative ? QStringLiteral("-") : QString()) + text + suffix;
        }
    }
    return QString::number(value);
}

QString NumberText::compactShort(qint64 value, const QString &languageCode)
{
    // The program writes its digits in Latin figures in every language.
    const QByteArray name = (languageCode.isEmpty() ? QStringLiteral("en") : languageCode).toLatin1() + "@numbers=latn";
    const icu::Locale locale(name.constData());
    if (locale.isBogus())
        return compact(value);
    UErrorCode status = U_ZERO_ERROR;
    const icu::number::LocalizedNumberFormatter formatter =
        icu::number::NumberFormatter::withLocale(locale).notation(icu::number::Notation::compactShort());
    const icu::number::FormattedNumber formatted = formatter.formatInt(int64_t(value), status);
    const icu::UnicodeString text = formatted.toString(status);
    // Both ICU calls report through the same status, and toString() does nothing once it holds a
    // failure, so one test after them is enough.
    if (U_FAILURE(status))
        return compact(value);
    return QString(reinterpret_cast<const QChar *>(text.getBuffer()), text.length());
}
