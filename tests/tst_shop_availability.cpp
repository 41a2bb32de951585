/*
 * Checks when a shop counts as unavailable and how that is shown. Fixed texts and times go into
 * the vacation rule, the closed and vacation flags are turned into a mark with its text key, and a
 * real overlay widget is driven through the same states. Dates without an offset are read in the
 * local zone, so init() sets one zone before a test and cleanup() takes it back. The data
 * functions supply rows, and the test of the same name runs once per row.
 */
#include "common/models/shop_availability.h"
#include "common/shop/shop_closed_overlay.h"
#include "core/config/config_model.h"
#include "helper/date_converter.h"
#include "localization/app_localization.h"
#include "localization/app_localizations_delegate.h"
#include "test_env.h"

#include <QTest>
#include <QTimeZone>

// The data columns and QFETCH go through Qt's meta-type system, so the optional types have to be
// known to it.
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(std::optional<bool>)

namespace {

const QTimeZone kZone(QByteArrayLiteral("Asia/Baghdad")); // UTC+3 all year

QDateTime at(int month, int day, int hour, int minute, int second = 0, int msec = 0)
{
    return QDateTime(QDate(2024, month, day), QTime(hour, minute, second, msec), kZone);
}

// A null pointer gives no value, while "" gives a value that is present but empty. These are
// different inputs to the rule.
std::optional<QString> text(const char *s) { return s ? std::optional<QString>(QString::fromUtf8(s)) : std::nullopt; }

} // namespace

class TestShopAvailability : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void vacationRule_data();
    void vacationRule();
    void marks_data();
    void marks();
    void inHousePictures();
    void overlayFollowsTheShop();
};

void TestShopAvailability::init()
{
    // An unknown zone id gives an invalid QTimeZone and no error. A failure here makes QtTest skip
    // the test, so no times are compared in a wrong zone.
    QVERIFY(kZone.isValid());
    DateConverter::setLocalZone(kZone);
}

void TestShopAvailability::cleanup()
{
    DateConverter::setLocalZone(std::nullopt);
    AppLocalization::setCurrent(nullptr);
}

void TestShopAvailability::vacationRule_data()
{
    QTest::addColumn<std::optional<QString>>("start");
    QTest::addColumn<std::optional<QString>>("end");
    QTest::addColumn<std::optional<bool>>("status");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<bool>("on");

    // The window opens 24 hours before the start and closes 24 hours after the end, both bounds
    // excluded. A start of 2024-05-12 opens it at 05-11 00:00, so 00:00:00 is off and 00:00:01 is
    // on. An end of 2024-05-10 means 00:00 that day, so 23:59:59.999 is still on and 05-11 00:00
    // is off.
    const auto past = text("2024-05-01");
    QTest::newRow("end day, 23:59") << past << text("2024-05-10") << std::optional<bool>(true) << at(5, 10, 23, 59) << true;
    QTest::newRow("end day, last millisecond")
        << past << text("2024-05-10") << std::optional<bool>(true) << at(5, 10, 23, 59, 59, 999) << true;
    QTest::newRow("day after the end, midnight")
        << past << text("2024-05-10") << std::optional<bool>(true) << at(5, 11, 0, 0) << false;
    QTest::newRow("a day after the end, last millisecond")
        << past << text("2024-05-10") << std::optional<bool>(true) << at(5, 11, 23, 59, 59, 999) << false;
    QTest::newRow("day before the start, a second past midnight")
        << text("2024-05-12") << text("2024-05-20") << std::optional<bool>(true) << at(5, 11, 0, 0, 1) << true;
    QTest::newRow("day before the start, midnight")
        << text("2024-05-12") << text("2024-05-20") << std::optional<bool>(true) << at(5, 11, 0, 0) << false;
    QTest::newRow("status false inside the window")
        << past << text("2024-05-20") << std::optional<bool>(false) << at(5, 10, 12, 0) << false;
    QTest::newRow("no end") << past << std::optional<QString>() << std::optional<bool>(true) << at(5, 10, 12, 0) << false;
    // 12:00 UTC is 15:00 here: on until 24 hours past it.
    QTest::newRow("zoned end, 23:59 hours after")
        << past << text("2024-05-10T12:00:00.000000Z") << std::optional<bool>(true) << at(5, 11, 14, 59) << true;
    QTest::newRow("zoned end, 24 hours after")
        << past << text("2024-05-10T12:00:00.000000Z") << std::optional<bool>(true) << at(5, 11, 15, 0) << false;
    QTest::newRow("offset start") << text("2024-05-10T10:00:00+03:00") << text("2024-05-20") << std::optional<bool>(true)
                                  << at(5, 9, 10, 0, 1) << true;
    // Without an offset the text is local time: 08:00 on the 10th plus 24 hours closes the window
    // at 08:00 on the 11th, one minute after the time tested.
    QTest::newRow("local date-time end")
        << past << text("2024-05-10 08:00:00") << std::optional<bool>(true) << at(5, 11, 7, 59) << true;
    // A date that cannot be read turns the vacation off, as a missing one does; it never leaves
    // the window open on that side.
    QTest::newRow("unparsable end") << past << text("next week") << std::optional<bool>(true) << at(5, 10, 12, 0) << false;
    QTest::newRow("unparsable start") << text("soon") << text("2024-05-20") << std::optional<bool>(true) << at(5, 10, 12, 0)
                                      << false;
    QTest::newRow("no start") << std::optional<QString>() << text("2024-05-20") << std::optional<bool>(true)
                              << at(5, 10, 12, 0) << false;
    QTest::newRow("no status") << past << text("2024-05-20") << std::optional<bool>() << at(5, 10, 12, 0) << false;
    QTest::newRow("empty texts (in-house without a vacation)")
        << text("") << text("") << std::optional<bool>(false) << at(5, 10, 12, 0) << false;
}

void TestShopAvailability::vacationRule()
{
    QFETCH(std::optional<QString>, start);
    QFETCH(std::optional<QString>, end);
    QFETCH(std::optional<bool>, status);
    QFETCH(QDateTime, now);
    QFETCH(bool, on);
    QCOMPARE(ShopAvailability::isVacationOn(start, end, status, now), on);

    // Views read the program's clock.
    DateConverter::setClock([now] { return now; });
    QCOMPARE(ShopAvailability::isVacationOn(start, end, status, DateConverter::now()), on);
    // The clock is shared state that cleanup() does not touch, so the row's time is taken out
    // here.
    DateConverter::setClock({});
}

void TestShopAvailability::marks_data()
{
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("vacation");
    QTest::addColumn<QString>("key");
    QTest::newRow("open") << false << false << QString();
    QTest::newRow("vacation") << false << true << QStringLiteral("close_for_now");
    QTest::newRow("closed") << true << false << QStringLiteral("temporary_closed");
    QTest::newRow("closed wins over vacation") << true << true << QStringLiteral("temporary_closed");
}

void TestShopAvailability::marks()
{
    QFETCH(bool, closed);
    QFETCH(bool, vacation);
    QFETCH(QString, key);
    QCOMPARE(ShopAvailability::textKey(ShopAvailability::markFor(closed, vacation)), key);
    // An empty key stands for no mark, so this holds isUnavailable() and the key to the same
    // answer for all four flag pairs.
    QCOMPARE(ShopAvailability::isUnavailable(closed, vacation), !key.isEmpty());
}

void TestShopAvailability::inHousePictures()
{
    ConfigModel config;
    // Id 0 takes its picture from the config. With no image there, or no config, the result is
    // empty and does not fall back to "own.png".
    QCOMPARE(ShopAvailability::bannerPath(0, QStringLiteral("own.png"), &config), QString());
    QCOMPARE(ShopAvailability::bannerPath(0, QStringLiteral("own.png"), nullptr), QString());
    ImageFullUrl cover;
    cover.path = QStringLiteral("http://x/cover.png");
    cover.status = 200;
    config.company_cover_image = cover;
    ImageFullUrl icon;
    icon.path = QStringLiteral("http://x/icon.png");
    icon.status = 200;
    config.company_fav_icon = icon;
    QCOMPARE(ShopAvailability::bannerPath(0, QStringLiteral("own.png"), &config), QStringLiteral("http://x/cover.png"));
    QCOMPARE(ShopAvailability::logoPath(0, QStringLiteral("own.png"), &config), QStringLiteral("http://x/icon.png"));
    QCOMPARE(ShopAvailability::bannerPath(7, QStringLiteral("own.png"), &config), QStringLiteral("own.png"));
    QCOMPARE(ShopAvailability::logoPath(7, QStringLiteral("logo.png"), &config), QStringLiteral("logo.png"));
}

void TestShopAvailability::overlayFollowsTheShop()
{
    AppLocalization::setCurrent(AppLocalizationsDelegate::load(AppLocale{QStringLiteral("en"), QStringLiteral("US")}));
    QWidget logo;
    logo.resize(80, 80);
    auto *header = new ShopClosedOverlay(ShopClosedOverlay::Shape::roundedRect, 5,
                                         ShopClosedOverlay::Text::blanksAsLineBreaks, &logo);
    QWidget card;
    card.resize(60, 60);
    auto *cardMark = new ShopClosedOverlay(ShopClosedOverlay::Shape::circle, 0, ShopClosedOverlay::Text::unchanged, &card);
    logo.show();
    card.show();

    // Qt shows children together with their parent unless they were hidden explicitly, so this
    // holds because the overlay hides itself until it gets a state.
    QVERIFY(!header->isVisible());
    header->setState(true, true);
    QVERIFY(header->isVisible());
    QCOMPARE(header->geometry(), logo.rect());
    QCOMPARE(header->text(), QStringLiteral("Temporarily\nclosed"));
    QVERIFY(header->testAttribute(Qt::WA_TransparentForMouseEvents));

    cardMark->setState(true, false);
    QCOMPARE(cardMark->text(), QStringLiteral("Temporarily closed"));
    cardMark->setState(false, true);
    QCOMPARE(cardMark->text(), QStringLiteral("Closed for now"));

    // Redrawn for a shop without a vacation: no mark.
    header->setState(false, false);
    QVERIFY(!header->isVisible());
    QCOMPARE(header->text(), QString());

    logo.resize(120, 120);
    // The overlay is hidden at this point and must still follow its parent's size, or the next
    // mark would cover the old 80 by 80 area.
    QCOMPARE(header->geometry(), QRect(0, 0, 120, 120));
    header->setState(false, true);
    // The blanks stay although this overlay was made with blanksAsLineBreaks: the closed text gets
    // line breaks, the vacation text does not.
    QCOMPARE(header->text(), QStringLiteral("Closed for now"));
    QImage picture(logo.size(), QImage::Format_ARGB32);
    picture.fill(Qt::white);
    header->render(&picture);
    // The radius is 5, so the corners end well above and below row 60 and column 2 is covered
    // there. White has a gray value of 255; below 160 means the overlay was painted.
    QVERIFY(qGray(picture.pixel(2, 60)) < 160); // darkened at the edge, inside the rounding
}

QORVEL_TEST_MAIN(TestShopAvailability)
#include "tst_shop_availability.moc"
