/*
 * Turns the backend's date texts into date-times and date-times into the texts the program shows.
 * Two readers feed it: one matches a fixed pattern and takes the zone from the calling method, the
 * other follows ISO 8601 and honours a zone in the text. Results are moved to local time where a
 * method calls for it and then pass through one formatter, which gives an empty text for an
 * invalid date-time. The clock and the local zone are shared by all callers and can be replaced,
 * so every method follows such a change at once.
 */
#include "helper/date_converter.h"
#include "localization/language_constrants.h"

#include <QLocale>
#include <QRegularExpression>

namespace {

DateConverter::Clock g_clock;
std::optional<QTimeZone> g_localZone;

// Built on first use and then shared. Naming the locale outright keeps month names and AM/PM the
// same when the default locale changes.
const QLocale &usEnglish()
{
    static const QLocale locale(QLocale::English, QLocale::UnitedStates);
    return locale;
}

struct Parts
{
    QDate date;
    QTime time;
};

// Reads "yyyy-MM-dd?HH:mm:ss" (T or a blank between) with an optional fraction, and
// ignores whatever follows.
std::optional<Parts> readParts(const QString &text, bool withFraction)
{
    // Anchored only at the start, which is why trailing text is accepted. The time is required, so
    // "2024-05-10" alone does not match; only the fraction, group 7, is optional.
    static const QRegularExpression pattern(
        QStringLiteral(R"(^\s*(\d{4})-(\d{2})-(\d{2})[T ](\d{2}):(\d{2}):(\d{2})(?:\.(\d+))?)"));
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    int msec = 0;
    if (withFraction && m.hasCaptured(7)) {
        // A decimal fraction: ".5" is half a second; digits past the milliseconds are dropped.
        const QString digits = (m.captured(7) + QStringLiteral("00")).left(3);
        // The two added zeros pad short fractions before the cut to three digits: "05" becomes
        // "050", 50 ms, and "1239" becomes "123".
        msec = digits.toInt();
    }
    Parts parts{QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()),
                QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt(), msec)};
    // The pattern checks only the number of digits, so a date such as 2024-02-30 or an hour such
    // as 25 is turned away here.
    if (!parts.date.isValid() || !parts.time.isValid())
        return std::nullopt;
    return parts;
}

// Attaches the local zone to a clock reading without shifting it: 08:30 stays 08:30. The replaced
// zone wins over the system's.
QDateTime localDateTime(const QDate &date, const QTime &time)
{
    if (g_localZone)
        return QDateTime(date, time, *g_localZone);
    return QDateTime(date, time, Qt::LocalTime);
}

// ISO 8601 as the backend writes it: a zone letter or offset makes it UTC, no zone
// makes it local.
QDateTime readIso8601(const QString &raw)
{
    QString text = raw.trimmed();
    // Index 10 is the place right after "yyyy-MM-dd"; the size check lets a date alone through
    // untouched.
    if (text.size() > 10 && text.at(10) == QLatin1Char(' '))
        text[10] = QLatin1Char('T');
    QDateTime parsed = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!parsed.isValid())
        return {};
    // A text without a zone is parsed in the system's zone. Its reading is rebuilt here so that a
    // zone given to setLocalZone() applies to it too.
    if (parsed.timeSpec() == Qt::LocalTime)
        return localDateTime(parsed.date(), parsed.time());
    // An offset is resolved to the instant: "2024-05-10T08:30:00+03:00" becomes 05:30 UTC.
    return parsed.toUTC();
}

} // namespace

// An empty function brings the system clock back, as an empty optional does for the zone below.
void DateConverter::setClock(Clock clock) { g_clock = std::move(clock); }
void DateConverter::setLocalZone(std::optional<QTimeZone> zone) { g_localZone = std::move(zone); }

QDateTime DateConverter::now()
{
    return g_clock ? g_clock() : QDateTime::currentDateTime();
}

QDateTime DateConverter::parseIso8601(const QString &text) { return readIso8601(text); }

QDateTime DateConverter::toLocal(const QDateTime &dateTime)
{
    if (!dateTime.isValid())
        return {};
    return g_localZone ? dateTime.toTimeZone(*g_localZone) : dateTime.toLocalTime();
}

// Prints the date-time in the zone it already carries, so a method that wants local time must call
// toLocal() first.
QString DateConverter::format(const QDateTime &dateTime, const QString &pattern)
{
    if (!dateTime.isValid())
        return {};
    return usEnglish().toString(dateTime, pattern);
}

QDateTime DateConverter::isoStringToLocalDate(const QString &text) { return toLocal(isoStringToUtcDate(text)); }

// The reading is taken as UTC even when an offset follows it, because the pattern stops before the
// zone; parseIso8601() is the one that applies offsets.
QDateTime DateConverter::isoStringToUtcDate(const QString &text)
{
    const auto parts = readParts(text, true);
    if (!parts)
        return {};
    return QDateTime(parts->date, parts->time, Qt::UTC);
}

QDateTime DateConverter::plainStringToDateTime(const QString &text)
{
    const auto parts = readParts(text, false);
    if (!parts)
        return {};
    return localDateTime(parts->date, parts->time);
}

QString DateConverter::isoStringToLocalDateAndTime(const QString &text)
{
    // AP in a pattern switches hh to the 12-hour clock, so 00:05 prints as "12:05 AM".
    return format(isoStringToLocalDate(text), QStringLiteral("dd-MMM-yyyy hh:mm AP"));
}

QString DateConverter::isoStringToLocalDateAndTimeConversation(const QString &text)
{
    return format(isoStringToLocalDate(text), QStringLiteral("dd MMM yyyy 'at' hh:mm AP"));
}

QString DateConverter::dateTimeStringToDateTime(const QString &text)
{
    return format(plainStringToDateTime(text), QStringLiteral("dd MMM, yyyy"));
}

QString DateConverter::dateTimeStringToMonthDateAndTime(const QString &text)
{
    return format(plainStringToDateTime(text), QStringLiteral("MMMM d, yyyy"));
}

QString DateConverter::dateTimeStringToDateAndTime(const QString &text)
{
    return format(plainStringToDateTime(text), QStringLiteral("hh:mm AP, dd MMM yyyy"));
}

QString DateConverter::refundDateTime(const QString &text)
{
    return format(plainStringToDateTime(text), QStringLiteral("dd MMM yyyy"));
}

QString DateConverter::convert24HourTimeTo12HourTime(const QDateTime &dateTime)
{
    return format(dateTime, QStringLiteral("hh:mm AP"));
}

QString DateConverter::convert24HourTimeTo12HourTimeWithDay(const QDateTime &dateTime, bool isToday)
{
    // The quotes keep the words literal; without them letters such as "d" and "a" would be read as
    // date fields. The day is not checked against the clock: the caller decides it through
    // isToday.
    return format(dateTime, isToday ? QStringLiteral("'Today at' hh:mm AP") : QStringLiteral("'Yesterday at' hh:mm AP"));
}

QString DateConverter::convertStringTimeToDate(const QDateTime &dateTime)
{
    return format(toLocal(dateTime), QStringLiteral("ddd 'at' hh:mm AP"));
}

QString DateConverter::estimatedDate(const QDateTime &dateTime)
{
    return format(dateTime, QStringLiteral("dd MMM yyyy"));
}

QString DateConverter::estimatedDateYear(const QDateTime &dateTime)
{
    return format(dateTime, QStringLiteral("dd-MM-yyyy"));
}

QString DateConverter::localDateToIsoStringAMPM(const QDateTime &dateTime)
{
    return format(toLocal(dateTime), QStringLiteral("dd/MM/yyyy"));
}

QString DateConverter::localDateToIsoStringAMPMOrder(const QDateTime &dateTime)
{
    // The blank at the end of the pattern is part of the result.
    return format(toLocal(dateTime), QStringLiteral("dd MMM yyyy, h:mm AP "));
}

QString DateConverter::supportTicketDateFormat(const QDateTime &dateTime)
{
    return format(toLocal(dateTime), QStringLiteral("h:mm AP dd MMM,yyyy"));
}

int DateConverter::countDays(const QDateTime &dateTime)
{
    if (!dateTime.isValid())
        return 0;
    // Counts full spans of 24 hours, not calendar days: 47 hours ago gives 1, and 36 hours ahead
    // gives -1.
    return int(dateTime.msecsTo(now()) / (24LL * 3600 * 1000));
}

QString DateConverter::compareDates(const QString &isoText)
{
    const QDateTime then = readIso8601(isoText);
    if (!then.isValid())
        return {};
    const qint64 elapsed = then.msecsTo(now());
    const qint64 hours = elapsed / (3600LL * 1000);
    // Division truncates toward zero, so 59 minutes ago gives 0 hours and lands here, as do times
    // in the future.
    if (hours <= 0)
        return format(then, QStringLiteral("hh:mm AP"));
    if (hours < 24)
        return QString::number(hours) + QLatin1Char(' ') + getTranslated("hr ago");
    // At least 24 hours have passed by now, so days starts at 1. "Yesterday" means 24 to just
    // under 48 hours ago, whatever the calendar says.
    const qint64 days = elapsed / (24LL * 3600 * 1000);
    if (days == 1)
        return getTranslated("yesterday");
    // The last moment counted as 7 days is just short of 8 full days; from then on the date itself
    // is shown.
    if (days <= 7)
        return QString::number(days) + QLatin1Char(' ') + getTranslated("days_ago");
    return format(then, QStringLiteral("MM/dd/yyyy"));
}
