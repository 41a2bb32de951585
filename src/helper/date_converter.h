#pragma once
#include <QDateTime>
#include <QString>
#include <QTimeZone>
#include <functional>
#include <optional>

// The program's date and time texts. Month and weekday names and AM/PM are always
// the English (United States) ones, whatever the language. A backend text that does
// not follow the expected pattern gives an invalid date-time, and every text made
// from an invalid date-time is empty.
class DateConverter final
{
public:
    using Clock = std::function<QDateTime()>;

    // Seams for tests: the current time and the machine's time zone.
    static void setClock(Clock clock);
    static void setLocalZone(std::optional<QTimeZone> zone);
    static QDateTime now();
    static QDateTime toLocal(const QDateTime &dateTime);

    // "yyyy-MM-ddTHH:mm:ss.SSS" read as UTC, converted to local time. Anything after
    // the pattern (a zone letter, more fraction digits) is ignored.
    static QDateTime isoStringToLocalDate(const QString &text);
    // The same instant left in UTC (no local conversion: cheap to compare).
    static QDateTime isoStringToUtcDate(const QString &text);
    // An ISO-8601 date or date-time ("2024-05-10", "2024-05-10T08:30:00",
    // "2024-05-10T08:30:00.000000Z", "2024-05-10T08:30:00+03:00"): with a zone at that
    // instant, without one in local time (a date alone is its local midnight). Invalid
    // when the text is none of these.
    static QDateTime parseIso8601(const QString &text);
    // "yyyy-MM-ddTHH:mm:ss" read as local time, no zone conversion.
    static QDateTime plainStringToDateTime(const QString &text);

    static QString isoStringToLocalDateAndTime(const QString &text);             // dd-MMM-yyyy hh:mm a
    static QString isoStringToLocalDateAndTimeConversation(const QString &text); // dd MMM yyyy 'at' hh:mm a
    static QString dateTimeStringToDateTime(const QString &text);                // dd MMM, yyyy
    static QString dateTimeStringToMonthDateAndTime(const QString &text);        // MMMM d, yyyy
    static QString dateTimeStringToDateAndTime(const QString &text);             // hh:mm a, dd MMM yyyy
    static QString refundDateTime(const QString &text);                          // dd MMM yyyy

    static QString convert24HourTimeTo12HourTime(const QDateTime &dateTime);                  // own zone
    static QString convert24HourTimeTo12HourTimeWithDay(const QDateTime &dateTime, bool isToday);
    static QString convertStringTimeToDate(const QDateTime &dateTime);  // EEE 'at' hh:mm a, local
    static QString estimatedDate(const QDateTime &dateTime);            // dd MMM yyyy, own zone
    static QString estimatedDateYear(const QDateTime &dateTime);        // dd-MM-yyyy, own zone
    static QString localDateToIsoStringAMPM(const QDateTime &dateTime); // dd/MM/yyyy, local
    static QString localDateToIsoStringAMPMOrder(const QDateTime &dateTime); // "dd MMM yyyy, h:mm a ", local
    static QString supportTicketDateFormat(const QDateTime &dateTime);  // h:mm a dd MMM,yyyy, local

    // Whole days from the time to now, truncated toward zero (0 for an invalid time).
    static int countDays(const QDateTime &dateTime);
    // The age of an ISO-8601 time: its clock time under an hour (or in the future),
    // "N hr ago", "yesterday", "N days ago" up to 7 days, then MM/dd/yyyy.
    static QString compareDates(const QString &isoText);

private:
    static QString format(const QDateTime &dateTime, const QString &pattern);
};
