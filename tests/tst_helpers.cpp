/*
 * Checks the program's small helpers: date texts, form and phone checks, colours, file sizes,
 * window widths, held pictures, busy flags and request tickets. Several of them read state shared
 * by the whole process, so init() pins the clock, zone and language before every data row, and
 * cleanup() undoes the clock and zone along with the locale, root widget and font sizes a test may
 * have set. The date tests name an operation in each row, look it up in a table of function
 * pointers and compare the text it returns. The tests for guards, pictures and tickets walk one
 * object through its life instead, where the order of the steps is what is checked.
 */
#include "helper/busy_flags.h"
#include "helper/color_helper.h"
#include "helper/country_code_helper.h"
#include "helper/custom_delegate.h"
#include "helper/date_converter.h"
#include "helper/held_pictures.h"
#include "helper/email_checker_helper.h"
#include "helper/image_size_checker.h"
#include "helper/number_checker_helper.h"
#include "helper/request_generation.h"
#include "helper/responsive_helper.h"
#include "helper/velidate_check.h"
#include "localization/app_localization.h"
#include "localization/app_localizations_delegate.h"
#include "utill/dimensions.h"
#include "test_env.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <memory>

namespace {

// At +2 this instant is 16:07, so an expected "04:07 PM" means the helper converted to local time
// and "02:07 PM" means it did not.
const QString kFiveMarch = QStringLiteral("2024-03-05T14:07:09.000000Z");

// Months count from 1, as in QDate.
QDateTime utc(int y, int mo, int d, int h, int mi, int s = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC);
}

// Replaces the language for the whole process. It holds until the next call, and init() sets
// English again before the following row.
void useLanguage(const QString &code, const QString &country)
{
    AppLocalization::setCurrent(AppLocalizationsDelegate::load(AppLocale{code, country}));
}

} // namespace

// A controller with two busy flags, as the account flows have.
class BusyOwner : public ChangeNotifier
{
public:
    // The flags are public because BusyFlags reaches them through pointers to members, such as
    // &BusyOwner::loading.
    bool loading = false;
    bool sending = false;
    // The flags at each notification, in order.
    QList<QPair<bool, bool>> told;

    // Notes both flags at the moment of each notification, so told shows how often the owner spoke
    // and whether the flags had already changed by then.
    BusyOwner() { connect(this, &ChangeNotifier::changed, this, [this] { told.append({loading, sending}); }); }
};

// Each slot ending in _data fills the rows for the test of the same name, and init() and cleanup()
// run around every one of those rows.
class HelpersTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // A machine two hours east of UTC, whatever the test host says.
        DateConverter::setLocalZone(QTimeZone(2 * 3600));
        // Now is 14:00 in the local zone set above. compareDates() and countDays() measure from
        // this instant, so their expected texts do not change with the day of the run.
        DateConverter::setClock([] { return utc(2024, 3, 10, 12, 0); });
        useLanguage(QStringLiteral("en"), QStringLiteral("US"));
    }
    // The root widgets are locals of the tests and are gone by now, so the helper must not keep
    // one. An empty clock and no zone end the pinning, and the font sizes are forgotten because
    // they would otherwise stay as the first test fixed them.
    void cleanup()
    {
        DateConverter::setClock({});
        DateConverter::setLocalZone(std::nullopt);
        QLocale::setDefault(QLocale::c());
        ResponsiveHelper::setRootWidget(nullptr);
        Dimensions::resetForTesting();
    }

    // The isoString operations move the time by two hours; the dateTimeString and refund ones keep
    // the digits as written, even behind a Z. Text that cannot be read gives an empty string, and
    // so does a bare date without a time.
    void backendTexts_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        QTest::newRow("iso local date and time, converted to +2") << "isoStringToLocalDateAndTime" << kFiveMarch << "05-Mar-2024 04:07 PM";
        QTest::newRow("conversation") << "isoStringToLocalDateAndTimeConversation" << kFiveMarch << "05 Mar 2024 at 04:07 PM";
        // 23:30 plus two hours is 01:30 on the next day, which here changes day, month and year
        // together.
        QTest::newRow("iso crosses midnight into the next day")
            << "isoStringToLocalDateAndTime" << "2024-12-31T23:30:00.000Z" << "01-Jan-2025 01:30 AM";
        QTest::newRow("iso without fraction") << "isoStringToLocalDateAndTime" << "2024-03-05T14:07:09Z" << "05-Mar-2024 04:07 PM";
        QTest::newRow("plain time is taken as local") << "dateTimeStringToDateAndTime" << kFiveMarch << "02:07 PM, 05 Mar 2024";
        // Hour 0 is written as 12 AM on the 12-hour clock.
        QTest::newRow("plain with a blank separator") << "dateTimeStringToDateAndTime" << "2024-03-05 00:07:09" << "12:07 AM, 05 Mar 2024";
        QTest::newRow("day month, year") << "dateTimeStringToDateTime" << kFiveMarch << "05 Mar, 2024";
        QTest::newRow("full month") << "dateTimeStringToMonthDateAndTime" << kFiveMarch << "March 5, 2024";
        QTest::newRow("refund") << "refundDateTime" << kFiveMarch << "05 Mar 2024";
        QTest::newRow("empty text") << "refundDateTime" << "" << "";
        QTest::newRow("not a date") << "isoStringToLocalDateAndTime" << "yesterday" << "";
        QTest::newRow("month 13") << "dateTimeStringToDateTime" << "2024-13-05T10:00:00" << "";
        QTest::newRow("date only") << "dateTimeStringToDateTime" << "2024-03-05" << "";
    }
    void backendTexts()
    {
        QFETCH(QString, operation);
        QFETCH(QString, input);
        QFETCH(QString, expected);
        using Fn = QString (*)(const QString &);
        // The names in the rows must match these keys exactly.
        const QHash<QString, Fn> ops{
            {"isoStringToLocalDateAndTime", &DateConverter::isoStringToLocalDateAndTime},
            {"isoStringToLocalDateAndTimeConversation", &DateConverter::isoStringToLocalDateAndTimeConversation},
            {"dateTimeStringToDateAndTime", &DateConverter::dateTimeStringToDateAndTime},
            {"dateTimeStringToDateTime", &DateConverter::dateTimeStringToDateTime},
            {"dateTimeStringToMonthDateAndTime", &DateConverter::dateTimeStringToMonthDateAndTime},
            {"refundDateTime", &DateConverter::refundDateTime},
        };
        // For an unknown name value() would return a null function pointer, and calling it would
        // crash the run instead of failing one row.
        QVERIFY(ops.contains(operation));
        QCOMPARE(ops.value(operation)(input), expected);
    }

    void dateTimeTexts_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QDateTime>("input");
        QTest::addColumn<QString>("expected");
        // 22:30 UTC on Tuesday 5 March is 00:30 on Wednesday 6 March at +2. The rows below
        // therefore show by their date whether an operation converts: estimatedDate stays on the
        // 5th, supportTicketDateFormat moves to the 6th.
        const QDateTime lateUtc = utc(2024, 3, 5, 22, 30);
        QTest::newRow("12-hour, own zone") << "convert24HourTimeTo12HourTime" << lateUtc << "10:30 PM";
        QTest::newRow("noon") << "convert24HourTimeTo12HourTime" << utc(2024, 3, 5, 12, 5) << "12:05 PM";
        QTest::newRow("midnight") << "convert24HourTimeTo12HourTime" << utc(2024, 3, 5, 0, 5) << "12:05 AM";
        QTest::newRow("weekday, local") << "convertStringTimeToDate" << lateUtc << "Wed at 12:30 AM";
        QTest::newRow("estimated, own zone") << "estimatedDate" << lateUtc << "05 Mar 2024";
        QTest::newRow("estimated year") << "estimatedDateYear" << lateUtc << "05-03-2024";
        QTest::newRow("slashes, local") << "localDateToIsoStringAMPM" << lateUtc << "06/03/2024";
        // The blank after AM belongs to the result, so a caller that joins or compares this text
        // has to reckon with it.
        QTest::newRow("order, local, trailing blank") << "localDateToIsoStringAMPMOrder" << lateUtc << "06 Mar 2024, 12:30 AM ";
        // 07:04 UTC becomes 9:04 with no leading zero, unlike the 12-hour texts above, which pad
        // the hour.
        QTest::newRow("order, one-digit hour") << "localDateToIsoStringAMPMOrder" << utc(2024, 3, 5, 7, 4) << "05 Mar 2024, 9:04 AM ";
        QTest::newRow("support ticket") << "supportTicketDateFormat" << lateUtc << "12:30 AM 06 Mar,2024";
        QTest::newRow("invalid") << "estimatedDate" << QDateTime() << "";
    }
    void dateTimeTexts()
    {
        QFETCH(QString, operation);
        QFETCH(QDateTime, input);
        QFETCH(QString, expected);
        using Fn = QString (*)(const QDateTime &);
        const QHash<QString, Fn> ops{
            {"convert24HourTimeTo12HourTime", &DateConverter::convert24HourTimeTo12HourTime},
            {"convertStringTimeToDate", &DateConverter::convertStringTimeToDate},
            {"estimatedDate", &DateConverter::estimatedDate},
            {"estimatedDateYear", &DateConverter::estimatedDateYear},
            {"localDateToIsoStringAMPM", &DateConverter::localDateToIsoStringAMPM},
            {"localDateToIsoStringAMPMOrder", &DateConverter::localDateToIsoStringAMPMOrder},
            {"supportTicketDateFormat", &DateConverter::supportTicketDateFormat},
        };
        // Stops a misspelt operation before the null pointer that value() would give for it is
        // called.
        QVERIFY(ops.contains(operation));
        QCOMPARE(ops.value(operation)(input), expected);
    }

    // The flag alone picks the word. The date is 5 March while the clock stands at 10 March, yet
    // true gives "Today" and false "Yesterday", so the caller has to work out the day. The time
    // stays in the zone of the value: 09:15, not 11:15.
    void todayAndYesterday()
    {
        const QDateTime t = utc(2024, 3, 5, 9, 15);
        QCOMPARE(DateConverter::convert24HourTimeTo12HourTimeWithDay(t, true), QStringLiteral("Today at 09:15 AM"));
        QCOMPARE(DateConverter::convert24HourTimeTo12HourTimeWithDay(t, false), QStringLiteral("Yesterday at 09:15 AM"));
    }

    void isoReadingGivesLocalTime()
    {
        const QDateTime local = DateConverter::isoStringToLocalDate(QStringLiteral("2024-03-05T14:07:09.123456Z"));
        QVERIFY(local.isValid());
        // QTime holds milliseconds, so the fraction .123456 is cut to 123.
        QCOMPARE(local.toUTC(), QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9, 123), Qt::UTC));
        QCOMPARE(local.time(), QTime(16, 7, 9, 123));
        // A date in another layout gives an invalid QDateTime, which callers can test with
        // isValid().
        QVERIFY(!DateConverter::isoStringToLocalDate(QStringLiteral("05/03/2024")).isValid());
        // The same instant, left in UTC.
        const QDateTime utc = DateConverter::isoStringToUtcDate(QStringLiteral("2024-03-05T14:07:09.123456Z"));
        QCOMPARE(utc.timeSpec(), Qt::UTC);
        // The variable utc hides the helper function of the same name from its declaration on, so
        // the expected value is written out in full.
        QCOMPARE(utc, QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9, 123), Qt::UTC));
        QCOMPARE(utc.toMSecsSinceEpoch(), local.toMSecsSinceEpoch());
        QVERIFY(!DateConverter::isoStringToUtcDate(QStringLiteral("05/03/2024")).isValid());
    }

    // Both the program's language and Qt's default locale are switched to Arabic. Month names or
    // AM and PM taken from either would come out in Arabic and fail the comparison.
    void monthNamesStayEnglishInArabic()
    {
        useLanguage(QStringLiteral("ar"), QStringLiteral("IQ"));
        QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Iraq));
        QCOMPARE(DateConverter::dateTimeStringToMonthDateAndTime(kFiveMarch), QStringLiteral("March 5, 2024"));
        QCOMPARE(DateConverter::isoStringToLocalDateAndTime(kFiveMarch), QStringLiteral("05-Mar-2024 04:07 PM"));
    }

    // The steps, by age: under 60 minutes the clock time, under 24 hours the hours, under 48 hours
    // "Yesterday", up to 7 days the days, and beyond that the date with the month first. Hours and
    // days are cut, not rounded, so 23 h 59 min reads as 23 h. A time still to come also shows the
    // clock time.
    void compareDates_data()
    {
        QTest::addColumn<QString>("when");
        QTest::addColumn<QString>("expected");
        // Now is 2024-03-10 12:00 UTC.
        QTest::newRow("59 minutes ago: clock time") << "2024-03-10T11:01:00.000000Z" << "11:01 AM";
        QTest::newRow("60 minutes ago") << "2024-03-10T11:00:00.000000Z" << "1 h ago";
        QTest::newRow("23 h 59 min ago") << "2024-03-09T12:01:00Z" << "23 h ago";
        QTest::newRow("24 hours ago") << "2024-03-09T12:00:00Z" << "Yesterday";
        QTest::newRow("47 hours ago") << "2024-03-08T13:00:00Z" << "Yesterday";
        QTest::newRow("48 hours ago") << "2024-03-08T12:00:00Z" << "2 days ago";
        QTest::newRow("7 days ago") << "2024-03-03T12:00:00Z" << "7 days ago";
        QTest::newRow("8 days ago") << "2024-03-02T12:00:00Z" << "03/02/2024";
        QTest::newRow("in the future") << "2024-03-10T13:00:00Z" << "01:00 PM";
        // 13:30 at +02:00 is 11:30 UTC, half an hour before now, and the clock time is shown in
        // UTC.
        QTest::newRow("offset becomes UTC") << "2024-03-10T13:30:00+02:00" << "11:30 AM";
        // Without a zone the text is local time: 13:30 is 11:30 UTC and so also half an hour old,
        // but it is shown with its own digits as 01:30 PM.
        QTest::newRow("no zone is local (+2)") << "2024-03-10T13:30:00" << "01:30 PM";
        // 11:00 local is 09:00 UTC, three hours before noon. Taken as UTC it would read as 1 h.
        QTest::newRow("no zone, 3 h ago local") << "2024-03-10T11:00:00" << "3 h ago";
        QTest::newRow("garbage") << "soon" << "";
        QTest::newRow("empty") << "" << "";
    }
    void compareDates()
    {
        QFETCH(QString, when);
        QFETCH(QString, expected);
        QCOMPARE(DateConverter::compareDates(when), expected);
    }

    void compareDatesInArabic()
    {
        useLanguage(QStringLiteral("ar"), QStringLiteral("IQ"));
        QCOMPARE(DateConverter::compareDates(QStringLiteral("2024-03-10T09:00:00Z")), QStringLiteral("3 ساعة مضت"));
        // 11:00 UTC on the day before is 25 hours ago, which already counts as yesterday.
        QCOMPARE(DateConverter::compareDates(QStringLiteral("2024-03-09T11:00:00Z")), QStringLiteral("أمس"));
        // No table: the keys themselves.
        AppLocalization::setCurrent(nullptr);
        // Four full days back from noon on the 10th. With no table the lookup hands back the key,
        // so days_ago shows up in the text and nothing crashes. The next init() puts a table back.
        QCOMPARE(DateConverter::compareDates(QStringLiteral("2024-03-06T12:00:00Z")), QStringLiteral("4 days_ago"));
    }

    // Whole days, cut towards zero: 47 hours give 1, and 36 hours ahead give -1, not -2. An
    // invalid time gives 0, the same as a time less than a day away, so a caller that must tell
    // them apart has to check the value first.
    void countDays_data()
    {
        QTest::addColumn<QDateTime>("when");
        QTest::addColumn<int>("expected");
        QTest::newRow("47 hours ago") << utc(2024, 3, 8, 13, 0) << 1;
        QTest::newRow("exactly 2 days") << utc(2024, 3, 8, 12, 0) << 2;
        QTest::newRow("one minute ago") << utc(2024, 3, 10, 11, 59) << 0;
        QTest::newRow("in 36 hours") << utc(2024, 3, 12, 0, 0) << -1;
        QTest::newRow("invalid") << QDateTime() << 0;
    }
    void countDays()
    {
        QFETCH(QDateTime, when);
        QFETCH(int, expected);
        QCOMPARE(DateConverter::countDays(when), expected);
    }

    // One table serves four validators, and the column other depends on the validator: the first
    // password for confirm, the key of the message for empty, and unused for the rest.
    void validators_data()
    {
        QTest::addColumn<QString>("validator");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("other");
        QTest::addColumn<QString>("expected"); // "" means acceptable
        // A null QString, as opposed to the empty one in other rows, stands for a field that has
        // no value at all.
        QTest::newRow("password absent") << "password" << QString() << "" << "Password is required";
        QTest::newRow("password 7") << "password" << "1234567" << "" << "Password must be at least 8 characters";
        QTest::newRow("password 8") << "password" << "12345678" << "" << "";
        // Blanks are neither trimmed nor skipped: seven digits and a blank make eight characters
        // and pass.
        QTest::newRow("password 7 + blank counts") << "password" << "1234567 " << "" << "";
        QTest::newRow("confirm empty") << "confirm" << "" << "secret12" << "Please confirm your password";
        QTest::newRow("confirm equal") << "confirm" << "secret12" << "secret12" << "";
        QTest::newRow("confirm trailing blank") << "confirm" << "secret12 " << "secret12" << "Passwords do not match";
        QTest::newRow("confirm case") << "confirm" << "Secret12" << "secret12" << "Passwords do not match";
        QTest::newRow("empty text") << "empty" << "" << "city_is_required" << "City is required";
        // A key missing from the language table comes back as the message itself, while an empty
        // key gives the general text of the next row.
        QTest::newRow("empty text, unknown key") << "empty" << "" << "some_missing_key" << "some_missing_key";
        QTest::newRow("empty text, blank key") << "empty" << "" << "" << "This field is required";
        QTest::newRow("empty text filled") << "empty" << "Basra" << "city_is_required" << "";
        QTest::newRow("email empty") << "email" << "" << "" << "⚠ Email is required";
        QTest::newRow("email plain") << "email" << "ali@mail.example.com" << "" << "";
        // The address is searched for within the text, so words around it do not make the field
        // invalid. A caller that needs the bare address cannot take this check as proof of one.
        QTest::newRow("email inside text") << "email" << "write to ali@shop.iq today" << "" << "";
        QTest::newRow("email capital host") << "email" << "ali@Shop.iq" << "" << "⚠ Enter a valid email address";
        QTest::newRow("email no at") << "email" << "ali.shop.iq" << "" << "⚠ Enter a valid email address";
        QTest::newRow("email no dot in host") << "email" << "ali@localhost" << "" << "⚠ Enter a valid email address";
        QTest::newRow("email quoted local part") << "email" << "\"ali..baba\"@shop.iq" << "" << "";
        QTest::newRow("email bracketed ip") << "email" << "ali@[192.168.0.1]" << "" << "";
    }
    void validators()
    {
        QFETCH(QString, validator);
        QFETCH(QString, value);
        QFETCH(QString, other);
        QFETCH(QString, expected);
        // No value means the input is acceptable. Any validator name other than the three tested
        // below runs the email check, so a new validator needs a branch of its own.
        std::optional<QString> message;
        if (validator == QLatin1String("password"))
            message = ValidateCheck::validatePassword(value);
        else if (validator == QLatin1String("confirm"))
            message = ValidateCheck::validateConfirmPassword(value, other);
        else if (validator == QLatin1String("empty"))
            message = ValidateCheck::validateEmptyText(value, other);
        else
            message = ValidateCheck::validateEmail(value);
        // Treats no message and an empty message alike, which is why the line after it also checks
        // that a message is present exactly when one is expected.
        QCOMPARE(message.value_or(QString()), expected);
        QCOMPARE(message.has_value(), !expected.isEmpty());
    }

    // The sense is reversed: true means the address is refused. The match is tied to the start of
    // the text but not to its end, so a leading blank is refused while trailing words pass. The
    // rows record the present behaviour, including the refusal of a hyphen in the host.
    void emailChecker_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("notValid");
        QTest::newRow("simple") << "ali@shop.iq" << false;
        QTest::newRow("sub-domain passes") << "ali@mail.shop.iq" << false;
        QTest::newRow("hyphen in host") << "ali@my-shop.iq" << true;
        QTest::newRow("comma admitted by the range") << "a,b@shop.iq" << false;
        QTest::newRow("phone number") << "+9647701234567" << true;
        QTest::newRow("no tld") << "ali@shop" << true;
        QTest::newRow("leading blank") << " ali@shop.iq" << true;
        QTest::newRow("trailing text ignored") << "ali@shop.iq and more" << false;
        QTest::newRow("empty") << "" << true;
    }
    void emailChecker()
    {
        QFETCH(QString, text);
        QFETCH(bool, notValid);
        QCOMPARE(EmailCheckerHelper::isNotValid(text), notValid);
    }

    // An empty text counts as a number, so a caller that requires input has to test for that
    // separately. Digits outside 0 to 9 are refused, as the Arabic-Indic row shows.
    void isNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("expected");
        QTest::newRow("empty") << "" << true;
        QTest::newRow("international") << "+9647701234567" << true;
        QTest::newRow("with a blank") << "0770 123" << false;
        QTest::newRow("letters") << "ali" << false;
        QTest::newRow("arabic-indic digits") << QStringLiteral("٠٧٧٠") << false;
        QTest::newRow("hyphen") << "0770-123" << false;
    }
    void isNumber()
    {
        QFETCH(QString, text);
        QFETCH(bool, expected);
        QCOMPARE(NumberCheckerHelper::isNumber(text), expected);
    }

    // An empty expected code means that no country matches. The leading plus is needed, so the
    // same digits without it find nothing.
    void countryCode_data()
    {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("expected");
        QTest::newRow("bangladesh") << "+8801712345678" << "+880";
        QTest::newRow("iraq") << "+9647701234567" << "+964";
        QTest::newRow("afghanistan, first entry") << "+93701234567" << "+93";
        QTest::newRow("no plus") << "8801712345678" << "";
        QTest::newRow("empty") << "" << "";
    }
    void countryCode()
    {
        QFETCH(QString, phone);
        QFETCH(QString, expected);
        // A number without a match also writes a debug line. ignoreMessage() makes that line
        // required as well as quiet: the test fails if it does not appear. Each call covers one
        // message, so it is repeated before the second helper.
        if (expected.isEmpty())
            QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^country error: ")));
        QCOMPARE(CountryCodeHelper::getCountryCode(phone), expected);
        if (expected.isEmpty())
            QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^country error: ")));
        QCOMPARE(NumberCheckerHelper::getCountryCode(phone), expected);
    }

    void extractPhoneNumber()
    {
        QCOMPARE(CountryCodeHelper::extractPhoneNumber(QStringLiteral("+880"), QStringLiteral("+8801712345678")),
                 QStringLiteral("1712345678"));
        // Every occurrence of the code is removed, not just the one in front: taking "+1" out of
        // "+1+1202" twice leaves "202".
        QCOMPARE(CountryCodeHelper::extractPhoneNumber(QStringLiteral("+1"), QStringLiteral("+1+1202")), QStringLiteral("202"));
        // Literal text, not a pattern: "+" has no special meaning.
        QCOMPARE(CountryCodeHelper::extractPhoneNumber(QStringLiteral("+9."), QStringLiteral("+964")), QStringLiteral("+964"));
        // An empty code leaves the number as it is.
        QCOMPARE(CountryCodeHelper::extractPhoneNumber(QString(), QStringLiteral("0770")), QStringLiteral("0770"));
    }

    // The region matters only for numbers written without a country code: 0770 123 4567 is valid
    // with IQ, while the same national form without a region is refused.
    void phoneValidity_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("region");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("e164");
        QTest::newRow("iraq mobile, international") << "+964 770 123 4567" << "" << true << "+9647701234567";
        QTest::newRow("iraq mobile, national") << "0770 123 4567" << "IQ" << true << "+9647701234567";
        QTest::newRow("uk mobile") << "+447911123456" << "" << true << "+447911123456";
        // Here the country code is recognised but the rest is too short for a number, so being
        // readable is not enough to be valid.
        QTest::newRow("parses but too short") << "+964123" << "" << false << "";
        QTest::newRow("national without region") << "07701234567" << "" << false << "";
        QTest::newRow("letters") << "call me" << "IQ" << false << "";
        QTest::newRow("empty") << "" << "IQ" << false << "";
        // Five thousand digits must simply be refused, without a crash or a partial result.
        QTest::newRow("absurdly long") << QString(5000, QLatin1Char('9')) << "IQ" << false << "";
    }
    void phoneValidity()
    {
        QFETCH(QString, number);
        QFETCH(QString, region);
        QFETCH(bool, valid);
        QFETCH(QString, e164);
        // Both helpers get the same input and have to agree: toE164() returns text for the valid
        // rows and an empty string for the others.
        QCOMPARE(NumberCheckerHelper::isValidPhoneNumber(number, region), valid);
        QCOMPARE(NumberCheckerHelper::toE164(number, region), e164);
    }

    // Six hex digits become an opaque colour, with FF as alpha; eight digits bring their own, so
    // #80FF0000 is half transparent. Text without a hash is read as a decimal number.
    void hexCodeToColor_data()
    {
        QTest::addColumn<QString>("hex");
        QTest::addColumn<bool>("hasColor");
        QTest::addColumn<quint32>("argb");
        QTest::newRow("red") << "#FF0000" << true << quint32(0xFFFF0000);
        QTest::newRow("lower case") << "#00ff7f" << true << quint32(0xFF00FF7F);
        QTest::newRow("eight digits keep the low 32 bits") << "#80FF0000" << true << quint32(0x80FF0000);
        // 4294901760 is 0xFFFF0000 written in decimal, the same opaque red as in the first row.
        QTest::newRow("decimal") << "4294901760" << true << quint32(0xFFFF0000);
        // Only the low 32 bits are kept, and for -1 they are all ones, which is opaque white.
        QTest::newRow("negative wraps") << "-1" << true << quint32(0xFFFFFFFF);
        QTest::newRow("word") << "red" << false << quint32(0);
        QTest::newRow("empty") << "" << false << quint32(0);
        QTest::newRow("not hex") << "#GG0000" << false << quint32(0);
        QTest::newRow("two hashes") << "##" << false << quint32(0);
        // A value that does not fit in 64 bits gives no colour, instead of being cut down to its
        // low bits as the eight-digit row is.
        QTest::newRow("wider than 64 bits") << "#FFFFFFFFFFFFFFFFFF" << false << quint32(0);
    }
    void hexCodeToColor()
    {
        QFETCH(QString, hex);
        QFETCH(bool, hasColor);
        QFETCH(quint32, argb);
        const auto color = ColorHelper::hexCodeToColor(hex);
        // The 0 in the rows without a colour is a filler: argb is compared only when a colour came
        // back.
        QCOMPARE(color.has_value(), hasColor);
        if (color)
            QCOMPARE(color->rgba(), argb);
    }

    // The unit changes above one megabyte, not at it: 1048576 bytes are 1024.0 KB, and one byte
    // more is 1.0 MB. One decimal is kept even when it is zero.
    void fileSizes_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("exactly one megabyte") << qint64(1048576) << "1024.0 KB";
        QTest::newRow("one byte more") << qint64(1048577) << "1.0 MB";
        QTest::newRow("empty file") << qint64(0) << "0.0 KB";
        QTest::newRow("1.5 KB") << qint64(1536) << "1.5 KB";
        QTest::newRow("2.5 MB") << qint64(2621440) << "2.5 MB";
    }
    void fileSizes()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, text);
        QCOMPARE(ImageSize::getFileSizeFromPlatformFileToString(bytes), text);
    }

    void summedSizes()
    {
        // 1048576 and 524288 bytes add up to 1572864, which is 1.5 megabytes of 1048576. Halves
        // are exact in a double, so a plain comparison will do.
        QCOMPARE(ImageSize::getMultipleFileSizeFromPlatformFiles({1048576, 524288}), 1.5);
        QCOMPARE(ImageSize::getMultipleFileSizeFromPlatformFiles({}), 0.0);
        QTemporaryDir dir;
        QFile a(dir.filePath(QStringLiteral("a.jpg")));
        QVERIFY(a.open(QIODevice::WriteOnly));
        a.write(QByteArray(262144, 'x'));
        // Closing writes out what QFile still buffers; before that the size on disk could be too
        // small.
        a.close();
        // The same file listed twice counts twice, 2 x 262144 bytes or 0.5 megabytes, and the file
        // that does not exist adds nothing and causes no error.
        const double megabytes = ImageSize::getMultipleImageSizeFromXFile(
            {a.fileName(), a.fileName(), dir.filePath(QStringLiteral("gone.jpg"))});
        QCOMPARE(megabytes, 0.5);
    }

    // One pixel on each side of both limits: tablet begins at 700 and desktop at 1100.
    void widthClasses_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("tablet");
        QTest::addColumn<bool>("desktop");
        QTest::newRow("699 phone") << 699 << false << false;
        QTest::newRow("700 tablet") << 700 << true << false;
        QTest::newRow("1099 tablet") << 1099 << true << false;
        QTest::newRow("1100 desktop") << 1100 << false << true;
    }
    void widthClasses()
    {
        QFETCH(int, width);
        QFETCH(bool, tablet);
        QFETCH(bool, desktop);
        QWidget root;
        // A widget that was never shown takes its new size at once, so no window or event loop is
        // needed here.
        root.resize(width, 600);
        ResponsiveHelper::setRootWidget(&root);
        QCOMPARE(ResponsiveHelper::isTab(), tablet);
        QCOMPARE(ResponsiveHelper::isDesktop(), desktop);
        QCOMPARE(ResponsiveHelper::isMobile(), !tablet && !desktop);

        // A widget inside the window measures the window, not itself.
        auto *inner = new QWidget(&root);
        // At 50 pixels the inner widget would count as a phone by itself, so the 700 and 1099 rows
        // fail if its own width is used.
        inner->resize(50, 50);
        QCOMPARE(ResponsiveHelper::isTab(inner), tablet);
        // A view being built, not yet placed anywhere, measures the program's window too.
        QWidget unplaced;
        // 640 is the width Qt gives a top-level widget before it is shown. It differs from every
        // width in the table, so the next line can only hold if the program's window was measured.
        QCOMPARE(unplaced.width(), 640);
        QCOMPARE(ResponsiveHelper::windowWidth(&unplaced), width);
        // A dialog takes the size of the program's window.
        QWidget dialog(&root, Qt::Dialog);
        // 300 pixels would make a phone of the dialog, so the 1100 row shows that the window
        // behind it decides. The dialog is declared after root and so is destroyed first, which
        // keeps root from deleting a stack object.
        dialog.resize(300, 200);
        QCOMPARE(ResponsiveHelper::isDesktop(&dialog), desktop);
    }

    void followsResizesOfTheRealWindow()
    {
        QWidget root;
        root.resize(699, 500);
        ResponsiveHelper::setRootWidget(&root);
        root.show();
        // Waits until the window is on screen, so that the resizes below arrive as real events.
        // The spy is made after this point and does not count the first showing.
        QVERIFY(QTest::qWaitForWindowExposed(&root));
        QSignalSpy spy(ResponsiveHelper::instance(), &ResponsiveHelper::widthClassChanged);

        root.resize(1000, 500);
        // The resize event may arrive later through the event loop, hence a check that retries
        // instead of a plain comparison.
        QTRY_COMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).value<ResponsiveHelper::WidthClass>(), ResponsiveHelper::WidthClass::Tablet);
        QVERIFY(ResponsiveHelper::isTab());

        // Were a signal sent for 1050, it would take place 1 in the spy with the value Tablet, and
        // the check for Desktop there would fail.
        root.resize(1050, 500); // same class: no signal
        root.resize(1100, 500);
        QTRY_COMPARE(spy.count(), 2);
        QCOMPARE(spy.at(1).at(0).value<ResponsiveHelper::WidthClass>(), ResponsiveHelper::WidthClass::Desktop);
        QVERIFY(ResponsiveHelper::isDesktop());
    }

    void fontSizesAreFixedAtFirstUse_data()
    {
        QTest::addColumn<int>("startWidth");
        QTest::addColumn<int>("laterWidth");
        QTest::addColumn<QList<int>>("sizes");
        // The sizes run from extra small to over large, in the order the test reads them. Phone
        // and desktop share one column, and only a start at tablet width picks the other.
        const QList<int> tablet{14, 16, 18, 22, 26, 28};
        const QList<int> other{10, 12, 14, 16, 18, 24};
        QTest::newRow("tablet start, later desktop") << 800 << 1400 << tablet;
        QTest::newRow("desktop start gets the small column") << 1280 << 800 << other;
        QTest::newRow("phone start, later tablet") << 600 << 900 << other;
    }
    void fontSizesAreFixedAtFirstUse()
    {
        QFETCH(int, startWidth);
        QFETCH(int, laterWidth);
        QFETCH(QList<int>, sizes);
        QWidget root;
        root.resize(startWidth, 600);
        ResponsiveHelper::setRootWidget(&root);
        // Forgets any sizes fixed earlier, so that the first read below decides, with the root
        // widget already at its starting width.
        Dimensions::resetForTesting();
        auto all = [] {
            return QList<int>{Dimensions::fontSizeExtraSmall(), Dimensions::fontSizeSmall(),
                              Dimensions::fontSizeDefault(), Dimensions::fontSizeLarge(),
                              Dimensions::fontSizeExtraLarge(), Dimensions::fontSizeOverLarge()};
        };
        QCOMPARE(all(), sizes);
        root.resize(laterWidth, 600);
        // The window now belongs to another width class, yet the sizes must be the same as at the
        // first read.
        QCOMPARE(all(), sizes);
    }

    void pinnedHeaderKeepsItsHeight()
    {
        auto *label = new QLabel(QStringLiteral("header"));
        SliverDelegate header(label, 56);
        QCOMPARE(header.maxExtent(), 56);
        QCOMPARE(header.minExtent(), 56);
        QCOMPARE(header.minimumHeight(), 56);
        QCOMPARE(header.maximumHeight(), 56);
        // The header becomes the parent of the label, and by Qt's rules a parent deletes its
        // children, so the label is not deleted here.
        QCOMPARE(label->parentWidget(), &header);

        SliverDelegate sameAgain(label, 56);
        SliverDelegate taller(label, 72);
        SliverDelegate other(new QLabel, 56);
        // The question is put to the new header about the old one: the same label at the same
        // height needs no rebuild, while another height or another child does.
        QVERIFY(!sameAgain.shouldRebuild(header));
        QVERIFY(taller.shouldRebuild(header));
        QVERIFY(other.shouldRebuild(header));

        // A negative height is raised to 0 instead of being passed on.
        header.setChild(header.child(), -5);
        QCOMPARE(header.extent(), 0);
    }

    // Raised and told at the start, lowered and told once at the end, on every way out.
    void busyFlagsGoUpAndDownOnce()
    {
        BusyOwner owner;
        {
            // The guard lives exactly as long as the inner block, and its destructor lowers the
            // flags, so an early return from a real load lowers them too.
            const BusyFlags<BusyOwner> busy(owner, {&BusyOwner::loading, &BusyOwner::sending});
            QVERIFY(owner.loading && owner.sending);
        }
        // Two entries for two flags: both are changed first and the owner speaks once, so a
        // listener does not see one flag up and the other still down.
        QCOMPARE(owner.told, (QList<QPair<bool, bool>>{{true, true}, {false, false}}));

        owner.told.clear();
        {
            BusyFlags<BusyOwner> busy(owner, {&BusyOwner::sending});
            busy.lower();
            QVERIFY(!owner.sending);
            // A later lowering, the end included, changes and tells nothing.
            owner.sending = true;
            // sending was raised again by other means after the guard had done its work. A second
            // lower() must leave it alone, or a finished load would switch off the flag of a newer
            // one.
            busy.lower();
            QVERIFY(owner.sending);
        }
        // The block left two entries: the raise by the guard and its one lowering. Setting the
        // flag by hand tells nobody, and neither the second lower() nor the end of the block adds
        // an entry.
        QCOMPARE(owner.told, (QList<QPair<bool, bool>>{{false, true}, {false, false}}));
        QVERIFY(owner.sending);
    }

    void busyFlagsOfAControllerThatWentAway()
    {
        auto *owner = new BusyOwner;
        // make_unique cannot deduce a type from a braced list, so the initializer_list is spelled
        // out. The guard sits in a unique_ptr so that the test can end it after its owner.
        auto busy = std::make_unique<BusyFlags<BusyOwner>>(*owner, std::initializer_list<bool BusyOwner::*>{&BusyOwner::loading});
        QVERIFY(owner->loading);
        // The owner goes first, as when a screen closes during a load. The guard has to notice
        // this, since writing to the flag would touch freed memory.
        delete owner;
        busy.reset(); // touches nothing
    }
    // Held copies are made in a folder of their own; only they are ever deleted, and a
    // file that is no picture is left out and told.
    void heldPicturesDeleteOnlyTheirCopies()
    {
        QTemporaryDir picked;
        QVERIFY(picked.isValid());
        const QString photo = picked.filePath(QStringLiteral("photo.png"));
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(photo));
        const QString notes = picked.filePath(QStringLiteral("notes.txt"));
        QFile text(notes);
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("no picture");
        text.close();

        HeldPictures held(40);
        // No folder exists until there is something to copy, so a form opened and left without a
        // picture leaves nothing on disk.
        QVERIFY(held.folder().isEmpty());
        QCOMPARE(held.prepare(QStringList()).ready, QStringList());
        QVERIFY(held.folder().isEmpty()); // nothing picked, no folder

        const HeldPictures::Prepared prepared = held.prepare(QStringList{notes, photo});
        // One bad file sets unreadable but does not stop the rest: of the two files picked, the
        // photo is still made ready.
        QVERIFY(prepared.unreadable);
        QCOMPARE(prepared.ready.size(), 1);
        const QString copy = prepared.ready.first();
        QCOMPARE(QFileInfo(copy).absolutePath(), QFileInfo(held.folder()).absoluteFilePath());
        // The copy keeps the base name but becomes a JPEG, so photo.png turns into photo.jpg
        // inside the held folder.
        QCOMPARE(QFileInfo(copy).fileName(), QStringLiteral("photo.jpg"));

        // A path that is not one of the held copies is ignored, so callers may release whatever
        // path they have without risk to the picked file.
        held.release(photo); // the customer's own
        held.release(notes);
        QVERIFY(QFileInfo::exists(photo));
        QVERIFY(QFileInfo::exists(notes));
        held.release(copy);
        QVERIFY(!QFileInfo::exists(copy));

        const std::optional<QString> again = held.prepare(photo);
        QVERIFY(again);
        // Noted before clear(), which forgets the path; without it there would be no way to check
        // that the folder itself is gone.
        const QString folder = held.folder();
        held.clear();
        QVERIFY(held.folder().isEmpty());
        QVERIFY(!QFileInfo::exists(*again));
        QVERIFY(!QDir(folder).exists());
        QVERIFY(QFileInfo::exists(photo));

        // A preparer of the caller's own is handed the folder made for it.
        QString handed;
        // Replaces the step that makes a copy. Returning no path marks the picture as unreadable.
        // This also shows that after clear() a new folder is made on the next prepare(), before
        // the preparer is called.
        held.setPreparer([&handed](const QString &, const QString &folder) -> std::optional<QString> {
            handed = folder;
            return std::nullopt;
        });
        QVERIFY(held.prepare(QStringList{photo}).unreadable);
        QCOMPARE(handed, held.folder());
        QVERIFY(QDir(handed).exists());
    }

    // A change of session outdates the tickets of loads that follow it, as a newer
    // start does; the catalogue's loads (the same for anyone) keep theirs. What starts
    // after the change is current again, further pages (current()) included.
    void ticketsAcrossAChangeOfSession_data()
    {
        QTest::addColumn<bool>("followsSession");
        QTest::newRow("one person's data") << true;
        QTest::newRow("the same for anyone") << false;
    }

    // Follows two kinds of ticket through the same change of session. RequestGeneration outdates a
    // ticket as soon as a newer one starts; AnswerSequence does not, which the last line shows.
    void ticketsAcrossAChangeOfSession()
    {
        QFETCH(bool, followsSession);
        const RequestGeneration::Owner owner =
            followsSession ? RequestGeneration::forTheSession : RequestGeneration::sameForAnyone;
        RequestGeneration loads(owner);
        AnswerSequence answers(owner);
        const quint64 before = loads.start();
        const quint64 answerBefore = answers.start();
        QVERIFY(loads.isCurrent(before));
        QVERIFY(!answers.isOutdated(answerBefore));

        // Advances a session counter outside both objects: neither is told directly, yet tickets
        // bound to the session become outdated.
        SessionEra::advance();
        QCOMPARE(loads.isCurrent(before), !followsSession);
        QCOMPARE(answers.isOutdated(answerBefore), followsSession);

        const quint64 page = loads.current();
        QVERIFY(loads.isCurrent(page));
        // For data of one person current() now gives a new ticket, so further pages can load in
        // the new session without a fresh start. For shared data it is still the ticket from
        // before.
        QCOMPARE(page == before, !followsSession);
        const quint64 after = loads.start();
        QVERIFY(loads.isCurrent(after));
        // A new start outdates the earlier ticket under both owners, with or without a change of
        // session.
        QVERIFY(!loads.isCurrent(page));
        const quint64 answerAfter = answers.start();
        QVERIFY(!answers.isOutdated(answerAfter));
        // Starting answerAfter does not outdate the older ticket by itself: for shared data
        // answerBefore may still be used, and only the change of session ended it for personal
        // data.
        QCOMPARE(answers.isOutdated(answerBefore), followsSession);
    }
};

// Q_OBJECT in a .cpp file again, so the .moc file has to follow the class here too.
QORVEL_TEST_MAIN(HelpersTest)
#include "tst_helpers.moc"
