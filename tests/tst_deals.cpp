/*
 * Drives the flash-deal and featured-deal controllers against a scripted backend and the cached
 * rows in the database. The load tests set the backend's answers and any cached rows first, build
 * a DealsUnderTest on the backend's address, run a load to its end, then read the controllers'
 * public fields, the recorded requests, the error texts and the rows. Setting a path's answer
 * again between two loads makes the second load see something new. The clock is fixed, so
 * countdown values are exact. The database and the backend are renewed around each test function
 * by init() and cleanup().
 */
#include "cache_rows.h"
#include "controller_fixture.h"
#include "features/deal/controllers/featured_deal_controller.h"
#include "features/deal/controllers/flash_deal_controller.h"
#include "features/deal/domain/repositories/featured_deal_repository.h"
#include "features/deal/domain/repositories/flash_deal_repository.h"
#include "features/deal/domain/services/featured_deal_service.h"
#include "features/deal/domain/services/flash_deal_service.h"
#include "helper/json_full.h"
#include "recording_navigation.h"
#include "test_env.h"

#include <QCoro/QCoroTask>
#include <QSignalSpy>

using namespace std::chrono_literals;

namespace {

const QString kDeal = QStringLiteral("/api/v1/flash-deals");
// With a deal's id appended this is the request path for its products. As it stands, ending in the
// slash, it is the cache key for the list, whichever deal the list came from.
const QString kProductsRow = QStringLiteral("/api/v1/flash-deals/products/");
const QString kFeatured = QStringLiteral("/api/v1/deals/featured");

// Without an id the key is left out of the object altogether, not written as null. The remaining
// fields are fixed, so a test that needs a wrong or missing value overwrites it on the returned
// object.
Json deal(std::optional<int> id, const std::string &endDate = "2026-06-30")
{
    Json d = {{"title", "Deal"}, {"start_date", "2026-06-01"}, {"end_date", endDate}, {"background_color", "#fff"},
              {"text_color", "#000"}, {"banner", "d.png"}, {"slug", "deal"}, {"created_at", nullptr},
              {"updated_at", nullptr}, {"product_id", 0}, {"deal_type", "flash_deal"}};
    if (id)
        d["id"] = *id;
    return d;
}

// A product with every value in a readable type; tests spoil one field of it to get an unreadable
// one.
Json product(int id)
{
    return {{"id", id}, {"name", "Product " + std::to_string(id)}, {"slug", "p" + std::to_string(id)},
            {"product_type", "physical"}, {"unit_price", 100}, {"discount", 10}, {"discount_type", "percent"},
            {"current_stock", 4}};
}

Json products(std::initializer_list<int> ids)
{
    Json list = Json::array();
    for (int id : ids)
        list.push_back(product(id));
    return list;
}

// A product without an id appears as -1, so it makes a comparison fail instead of going unnoticed.
QList<qint64> ids(const std::vector<Product> &list)
{
    QList<qint64> out;
    for (const Product &p : list)
        out << p.id.value_or(-1);
    return out;
}

// Noon lies twelve hours from either midnight, so an expected value such as 36h or -12h shows
// exactly which midnight the countdown runs to.
QDateTime noonOf(int year, int month, int day)
{
    return QDateTime(QDate(year, month, day), QTime(12, 0), Qt::LocalTime);
}

// Both controllers work over the same client and report to the same messages object, so an error
// text from either one is counted in messages.
struct DealsUnderTest : ClientUnderTest
{
    std::unique_ptr<FlashDealController> flash;
    std::unique_ptr<FeaturedDealController> featured;

    DealsUnderTest(const QString &baseUrl, const QString &settingsPath) : ClientUnderTest(baseUrl, settingsPath)
    {
        flash = std::make_unique<FlashDealController>(
            std::make_shared<FlashDealService>(std::make_shared<FlashDealRepository>(dio)), messages);
        // Pins the present to noon of 30 June 2026, the default end date of deal(). It has to be
        // set before a load, because the remaining time is worked out from the clock when a deal
        // is taken over.
        flash->setClock([] { return noonOf(2026, 6, 30); });
        featured = std::make_unique<FeaturedDealController>(
            std::make_shared<FeaturedDealService>(std::make_shared<FeaturedDealRepository>(dio)), messages);
    }
};

} // namespace

class TestDeals : public QObject, private ControllerFixture
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void dealRecord();
    void loadsWithoutQueryAndCaches();
    void noonOfTheEndDateGivesThirtySixHours();
    void ticksOnlyTheCountdown();
    void countdownBelowZeroShowsZero();
    void oneTimerAfterOverlappingLoads();
    void dealWithoutIdKeepsProductsAndCountdown();
    void dealWithoutEndDateStopsTheCountdown();
    void failedProductsKeepTheList();
    void cachedDealWithoutProductsRow();
    void unreadableCachedDealIsRefreshed();
    void unreadableAnswersChangeNothing();

    void featuredLoadsWithoutQuery();
    void featuredCachedStartThenFailureKeepsThem();
    void featuredEmptyObjectWritesNoRow();
    void featuredUnreadableCachedRowIsRefreshed();

    void slowOlderLoadChangesNothing_data();
    void slowOlderLoadChangesNothing();

private:
};

void TestDeals::init()
{
    // Cached rows would otherwise be shown by the next test's first load and add a redraw to its
    // count. If the backend fails to start, QTest skips the test function.
    resetDatabaseForTests();
    QVERIFY(startBackend());
}

void TestDeals::cleanup()
{
    stopBackend();
    resetDatabaseForTests();
}

void TestDeals::dealRecord()
{
    const std::optional<FlashDealModel> read = readRecord<FlashDealModel>(JsonValue(deal(3)));
    QVERIFY(read);
    QCOMPARE(read->id, std::optional<qint64>(3));
    QCOMPARE(read->endDate, std::optional<QString>(QStringLiteral("2026-06-30")));
    // One field of the wrong type, here text where a number belongs, refuses the whole record; the
    // reader neither converts it nor leaves just that field empty.
    Json bad = deal(3);
    bad["product_id"] = "4";
    QVERIFY(!readRecord<FlashDealModel>(JsonValue(bad)));
    QVERIFY(!readRecord<FlashDealModel>(JsonValue(Json::array())));
}

void TestDeals::loadsWithoutQueryAndCaches()
{
    m_backend->onJson("GET", kDeal, deal(7));
    m_backend->onJson("GET", kProductsRow + QStringLiteral("7"), products({1, 2, 3}));
    DealsUnderTest d(m_backend->baseUrl(), settingsPath());
    QSignalSpy changed(d.flash.get(), &ChangeNotifier::changed);
    QCoro::waitFor(d.flash->getFlashDealList());

    QCOMPARE(ids(d.flash->flashDealList), (QList<qint64>{1, 2, 3}));
    QCOMPARE(d.flash->currentIndex, std::optional<int>(0));
    // With nothing cached there is no early redraw, and the deal and its products are announced
    // together, so two requests give one notification.
    QCOMPARE(changed.size(), 1);
    const QList<RecordedRequest> sent = m_backend->requests();
    QCOMPARE(sent.size(), 2);
    QCOMPARE(sent[0].path, kDeal);
    QCOMPARE(sent[1].path, kProductsRow + QStringLiteral("7"));
    QVERIFY(sent[0].rawQuery.isEmpty() && sent[1].rawQuery.isEmpty());
    QCOMPARE(CacheRows::body(kDeal)->root()["id"].toInt64(), std::optional<qint64>(7));
    QCOMPARE(CacheRows::body(kProductsRow)->root().size(), 3);
    QCOMPARE(CacheRows::count(kProductsRow + QStringLiteral("7")), 0);
}

void TestDeals::noonOfTheEndDateGivesThirtySixHours()
{
    m_backend->onJson("GET", kDeal, deal(7, "2026-06-30"));
    m_backend->onJson("GET", kProductsRow + QStringLiteral("7"), products({1}));
    DealsUnderTest d(m_backend->baseUrl(), settingsPath());
    QCoro::waitFor(d.flash->getFlashDealList());
    // The countdown runs to the midnight that closes the day after the end date. From noon on 30
    // June it is 12h to 1 July and 24h more to 2 July, 36h in all.
    QCOMPARE(d.flash->duration, std::optional<std::chrono::microseconds>(36h));
    QCOMPARE(d.flash->shownRemaining(), std::chrono::seconds(36h));
}

void TestDeals::ticksOnlyTheCountdown()
{
    m_backend->onJson("GET", kDeal, deal(7));
    m_backend->onJson("GET", kProductsRow + QStringLiteral("7"), products({1}));
    DealsUnderTest d(m_backend->baseUrl(), settingsPath());
    // Set before the load, which starts the timer. The interval changes how often a tick comes,
    // not its worth: each tick takes one second off, so three ticks some 5ms apart take off three
    // seconds.
    d.flash->setTickInterval(5ms);
    QCoro::waitFor(d.flash->getFlashDealList());
    QSignalSpy changed(d.flash.get(), &ChangeNotifier::changed);
    QSignalSpy ticks(d.flash.get(), &FlashDealController::countdownTicked);
    // Ticks may already have come while the products loaded.
    QVERIFY(d.flash->duration && *d.flash->duration <= 36h && *d.flash->duration > 35h);
    // No event loop runs between creating the spies and this read, so the ticks counted later are
    // exactly those that lower this value.
    const std::chrono::microseconds before = *d.flash->duration;
    QTRY_VERIFY(ticks.size() >= 3);
    const qsizetype counted = ticks.size();
    QCOMPARE(d.flash->duration, std::optional<std::chrono::microseconds>(before - std::chrono::seconds(counted)));
    // A tick has its own signal so that listeners to changed do not redraw the whole deal every
    // second.
    QCOMPARE(changed.size(), 0);
}

void TestDeals::countdownBelowZeroShowsZero()
{
    m_backend->onJson("GET", kDeal, deal(7, "2026-06-28"));
    m_backend->onJson("GET", kProductsRow + QStringLiteral("7"), products({1}));
    DealsUnderTest d(m_backend->baseUrl(), settingsPath());
    QCoro::waitFor(d.flash->getFlashDealList());
    // An end date of 28 June runs out at midnight opening 30 June, twelve hours before the fixed
    // noon. The stored duration goes negative while the shown one stops at zero, and the timer
    // keeps running.
    QCOMPARE(d.flash->duration, std::optional<std::chrono::microseconds>(-12h));
    QCOMPARE(d.flash->shownRemaining(), 0s);
    QCOMPARE(d.flash->liveTimerCount(), 1);
}

void TestDeals::oneTimerAfterOverlappingLoads()
{
    // The cached deal lets a load start the countdown before its answer comes and again
    // afterwards, so two overlapping loads offer several chances to leave a second timer behind.
    CacheRows::put(kDeal, deal(7));
    m_backend->onJson("GET", kDeal, deal(7));
    m_backend->onJson("GET", kProductsRow + QStringLiteral("7"), products({1}));
    DealsUnderTest d(m_backend->baseUrl(), settingsPath());
    QCoro::Task<void> first = d.flash->getFlashDealList();
    QCoro::Task<void> second = d.flash->getFlashDealList();
    QCoro::waitFor(std::move(first));
    QCoro::waitFor(std::move(second));
    QCOMPARE(d.flash->liveTimerCount(), 1);
    // Counts the timer objects themselves, so a replaced timer that was stopped but still hangs on
    // the controller would be noticed too.
    QCOMPARE(d.flash->findChildren<QTimer *>().size(), 1);
}

void TestDeals::dealWithoutIdKeepsProductsAndCountdown()
{
    m_backend->onJson("GET", kDeal, deal(7));
    m_backend->onJson("GET", kProductsRow + QStringLiteral("7"), products({1, 2}));
    DealsUnderTest d(m_backend->baseUrl(), settingsPath());
    QCoro::waitFor(d.flash->getFlashDealList());
    // Had this end date been used, the countdown would read 780h, from noon on 29 June to midnight
    // opening 1 August, which cannot be mistaken for the 60h expected below.
    m_backend->onJson("GET", kDeal, deal(std::nullopt, "2026-07-30"));
    d.flash->setClock([] { return noonOf(2026, 6, 29); });
    QSignalSpy changed(d.flash.get(), &ChangeNotifier::changed);
    QCoro::waitFor(d.flash->getFlashDealList());
    QCOMPARE(ids(d.flash->flashDealList), (QList<qint64>{1, 2}));
    // The cached deal 7 restarted the countdown at the new time; the answer without an id
    // left it running.
    QCOMPARE(d.flash->duration, std::optional<std::chrono::microseconds>(60h));
    QCOMPARE(d.flash->liveTimerCount(), 1);
    QVERIFY(d.flash->flashDeal && !d.flash->flashDeal->id);
    // The one request is from the first load. Without an id there is no products path to ask, so
    // the list on show stays.
    QCOMPARE(m_backend->countTo(kProductsRow + QStringLiteral("7")), 1);
    QCOMPARE(changed.size(), 2); // the cached deal, then the answer
}

void TestDeals::dealWithoutEndDateStopsTheCountdown()
{
    m_backend->onJson("GET", kDeal, deal(7));
    m_backend->onJson("GET", kProductsRow + QStringLiteral("7"), products({1}));
    DealsUnderTest d(m_backend->baseUrl(), settingsPath());
    QCoro::waitFor(d.flash->getFlashDealList());
    QCOMPARE(d.flash->liveTimerCount(), 1);
    Json noEnd = deal(8);
    noEnd["end_date"] = nullptr;
    m_backend->onJson("GET", kDeal, noEnd);
    // The missing end date affects the countdown alone: deal 8 still has an id, so its products
    // are fetched and replace those of deal 7.
    m_backend->onJson("GET", kProductsRow + QStringLiteral("8"), products({5}));
    QCoro::waitFor(d.flash->getFlashDealList());
    QCOMPARE(d.flash->liveTimerCount(), 0);
    QVERIFY(!d.flash->duration);
    QCOMPARE(d.flash->shownRemaining(), 0s);
    QCOMPARE(ids(d.flash->flashDealList), (QList<qint64>{5}));
}

void TestDeals::failedProductsKeepTheList()
{
    m_backend->onJson("GET", kDeal, deal(7));
    m_backend->onJson("GET", kProductsRow + QStringLiteral("7"), products({1, 2}));
    DealsUnderTest d(m_backend->baseUrl(), settingsPath());
    QCoro::waitFor(d.flash->getFlashDealList());
    m_backend->onJson("GET", kDeal, deal(9));
    m_backend->onJson("GET", kProductsRow + QStringLiteral("9"), Json{{"message", "down"}}, 500);
    QCoro::waitFor(d.flash->getFlashDealList());
    // The new deal is taken over although its products failed, so deal 9 stands beside the list of
    // deal 7 until a later load succeeds. The cached list is left alone as well.
    QCOMPARE(ids(d.flash->flashDealList), (QList<qint64>{1, 2}));
    QCOMPARE(d.flash->flashDeal->id, std::optional<qint64>(9));
    QCOMPARE(d.messages->errorTexts().size(), 1);
    QCOMPARE(CacheRows::body(kProductsRow)->root().size(), 2);
}

void TestDeals::cachedDealWithoutProductsRow()
{
    CacheRows::put(kDeal, deal(7));
    m_backend->onJson("GET", kDeal, Json{{"message", "down"}}, 500);
    DealsUnderTest d(m_backend->baseUrl(), settingsPath());
    QSignalSpy changed(d.flash.get(), &ChangeNotifier::changed);
    QCoro::waitFor(d.flash->getFlashDealList());
    QCOMPARE(d.flash->flashDeal->id, std::optional<qint64>(7));
    QVERIFY(d.flash->flashDealList.empty());
    QCOMPARE(d.flash->liveTimerCount(), 1);
    // The cached deal brings the one redraw; the failed answer adds a message but no second
    // redraw.
    QCOMPARE(changed.size(), 1);
    QCOMPARE(d.messages->errorTexts().size(), 1);
}

void TestDeals::unreadableCachedDealIsRefreshed()
{
    Json bad = deal(7);
    // An id written as text makes the cached record unreadable, just as an object in place of a
    // list does for the products row below.
    bad["id"] = "7";
    CacheRows::put(kDeal, bad);
    CacheRows::put(kProductsRow, Json{{"not", "a list"}});
    m_backend->onJson("GET", kDeal, deal(8));
    m_backend->onJson("GET", kProductsRow + QStringLiteral("8"), products({4}));
    DealsUnderTest d(m_backend->baseUrl(), settingsPath());
    QCoro::waitFor(d.flash->getFlashDealList());
    QCOMPARE(d.flash->flashDeal->id, std::optional<qint64>(8));
    QCOMPARE(ids(d.flash->flashDealList), (QList<qint64>{4}));
    // The fresh answer replaces the unreadable row under the same key and does not add a second
    // one.
    QCOMPARE(CacheRows::count(kDeal), 1);
    QCOMPARE(CacheRows::body(kDeal)->root()["id"].toInt64(), std::optional<qint64>(8));
    QCOMPARE(CacheRows::body(kProductsRow)->root().size(), 1);
}

void TestDeals::unreadableAnswersChangeNothing()
{
    m_backend->onJson("GET", kDeal, deal(7));
    m_backend->onJson("GET", kProductsRow + QStringLiteral("7"), products({1, 2}));
    DealsUnderTest d(m_backend->baseUrl(), settingsPath());
    QCoro::waitFor(d.flash->getFlashDealList());

    Json badProduct = product(3);
    badProduct["current_stock"] = "many";
    // Product 9 is well formed, yet the list is refused as a whole: showing it alone would give a
    // list the shop did not send.
    m_backend->onJson("GET", kProductsRow + QStringLiteral("7"), Json::array({product(9), badProduct}));
    QCoro::waitFor(d.flash->getFlashDealList());
    QCOMPARE(ids(d.flash->flashDealList), (QList<qint64>{1, 2}));
    QCOMPARE(CacheRows::body(kProductsRow)->root().size(), 2);

    Json badDeal = deal(8);
    // A number where the date text belongs makes the deal unreadable, so neither the deal on show
    // nor its row moves on to 8.
    badDeal["end_date"] = 20260630;
    m_backend->onJson("GET", kDeal, badDeal);
    QCoro::waitFor(d.flash->getFlashDealList());
    QCOMPARE(d.flash->flashDeal->id, std::optional<qint64>(7));
    QCOMPARE(CacheRows::body(kDeal)->root()["id"].toInt64(), std::optional<qint64>(7));
}

void TestDeals::featuredLoadsWithoutQuery()
{
    m_backend->onJson("GET", kFeatured, products({4, 5}));
    DealsUnderTest d(m_backend->baseUrl(), settingsPath());
    QSignalSpy changed(d.featured.get(), &ChangeNotifier::changed);
    // Before the first load the list is unset, which differs from a loaded list that is empty.
    QVERIFY(!d.featured->featuredDealProductList);
    QCoro::waitFor(d.featured->getFeaturedDealList());
    QCOMPARE(ids(*d.featured->featuredDealProductList), (QList<qint64>{4, 5}));
    QCOMPARE(d.featured->featuredDealSelectedIndex, std::optional<int>(0));
    QCOMPARE(changed.size(), 1);
    const RecordedRequest sent = m_backend->requests().value(0);
    QCOMPARE(sent.path, kFeatured);
    QVERIFY(sent.rawQuery.isEmpty());
    QCOMPARE(CacheRows::body(kFeatured)->root().size(), 2);
}

// The stored deals shown at the start stay when the request fails.
void TestDeals::featuredCachedStartThenFailureKeepsThem()
{
    CacheRows::put(kFeatured, products({1, 2}));
    m_backend->onJson("GET", kFeatured, Json{{"message", "down"}}, 500);
    DealsUnderTest d(m_backend->baseUrl(), settingsPath());
    QList<QList<qint64>> seen;
    connect(d.featured.get(), &ChangeNotifier::changed, this,
            [&] { seen << ids(d.featured->featuredDealProductList.value_or(std::vector<Product>())); });
    QCoro::waitFor(d.featured->getFeaturedDealList());
    // One notification comes from the cached row and one from the failed request, both with the
    // same list.
    QCOMPARE(seen, (QList<QList<qint64>>{{1, 2}, {1, 2}}));
    QCOMPARE(ids(*d.featured->featuredDealProductList), (QList<qint64>{1, 2}));
    QCOMPARE(d.messages->errorTexts().size(), 1);
    QCOMPARE(CacheRows::body(kFeatured)->root().size(), 2);
}

void TestDeals::featuredEmptyObjectWritesNoRow()
{
    m_backend->onJson("GET", kFeatured, Json::object());
    DealsUnderTest d(m_backend->baseUrl(), settingsPath());
    QSignalSpy changed(d.featured.get(), &ChangeNotifier::changed);
    QCoro::waitFor(d.featured->getFeaturedDealList());
    // An empty object counts as a list without entries: it is shown as empty, no index is
    // selected, and it is neither an error nor worth a row.
    QVERIFY(d.featured->featuredDealProductList && d.featured->featuredDealProductList->empty());
    QVERIFY(!d.featured->featuredDealSelectedIndex);
    QCOMPARE(CacheRows::count(kFeatured), 0);
    QCOMPARE(d.messages->errorTexts().size(), 0);
    QCOMPARE(changed.size(), 1);
}

void TestDeals::featuredUnreadableCachedRowIsRefreshed()
{
    // This is valid JSON of the wrong shape, an object where the list belongs, so the row is
    // skipped at the start and replaced by the answer.
    CacheRows::put(kFeatured, QByteArray("{\"broken\": true}"));
    m_backend->onJson("GET", kFeatured, products({6}));
    DealsUnderTest d(m_backend->baseUrl(), settingsPath());
    QCoro::waitFor(d.featured->getFeaturedDealList());
    QCOMPARE(ids(*d.featured->featuredDealProductList), (QList<qint64>{6}));
    QCOMPARE(CacheRows::count(kFeatured), 1);
    QCOMPARE(CacheRows::body(kFeatured)->root().size(), 1);
}

// Two loads overlap and the earlier one's answer comes last: the later one's list
// stays, and the late answer brings no redraw, no message and no row.
void TestDeals::slowOlderLoadChangesNothing_data()
{
    QTest::addColumn<bool>("flash");
    QTest::newRow("featured deals") << false;
    QTest::newRow("flash deal") << true;
}

void TestDeals::slowOlderLoadChangesNothing()
{
    QFETCH(bool, flash);
    // Shared, because the handler is copied into the backend while the test keeps reading the
    // count.
    auto asked = std::make_shared<int>(0);
    const auto slowFirst = [asked](const Json &older, const Json &newer) {
        return [asked, older, newer](const RecordedRequest &) {
            // The counter is raised here before the delay is chosen from it: request 1 gets the
            // older answer after 300ms, later ones get the newer answer at once.
            FakeResponse response = FakeResponse::json(++*asked == 1 ? older : newer);
            response.delayMs = *asked == 1 ? 300 : 0;
            return response;
        };
    };
    if (flash) {
        m_backend->on("GET", kDeal, slowFirst(deal(7), deal(8)));
        m_backend->onJson("GET", kProductsRow + QStringLiteral("7"), products({1}));
        m_backend->onJson("GET", kProductsRow + QStringLiteral("8"), products({2}));
    } else {
        m_backend->on("GET", kFeatured, slowFirst(products({1}), products({2})));
    }
    DealsUnderTest d(m_backend->baseUrl(), settingsPath());
    const auto shown = [&] {
        return flash ? ids(d.flash->flashDealList) : ids(d.featured->featuredDealProductList.value_or(std::vector<Product>()));
    };
    const auto load = [&] { return flash ? d.flash->getFlashDealList() : d.featured->getFeaturedDealList(); };
    // The load starts as soon as it is called and runs up to its first wait; the task object is
    // kept to be awaited further down.
    auto *older = new QCoro::Task<void>(load());
    // The second load may start only after the backend has seen the first request, or it could be
    // the one that gets the slow answer.
    QTRY_COMPARE(*asked, 1);
    QCoro::waitFor(load());
    QCOMPARE(shown(), QList<qint64>{2});
    // Created after the newer load is done, so it records just what the late answer causes. The
    // cast gives both branches one pointer type.
    QSignalSpy changed(flash ? static_cast<ChangeNotifier *>(d.flash.get()) : d.featured.get(), &ChangeNotifier::changed);
    QCoro::waitFor(std::move(*older));
    delete older;
    QCOMPARE(shown(), QList<qint64>{2});
    QCOMPARE(changed.size(), 0);
    if (flash) {
        QCOMPARE(d.flash->flashDeal->id, std::optional<qint64>(8));
        QCOMPARE(CacheRows::body(kDeal)->root()["id"].toInt64(), std::optional<qint64>(8));
        // The late deal 7 is dropped before its products are asked for, not after.
        QCOMPARE(m_backend->countTo(kProductsRow + QStringLiteral("7")), 0);
    } else {
        QCOMPARE(CacheRows::body(kFeatured)->root().at(0)["id"].toInt64(), std::optional<qint64>(2));
    }
    QCOMPARE(d.messages->errorTexts().size(), 0);
}

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// after it.
QORVEL_TEST_MAIN(TestDeals)
#include "tst_deals.moc"
