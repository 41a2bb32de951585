/*
 * Drives the splash controller through real repository, service, settings file and SQLite cache
 * against a fake HTTP backend, and checks what it loads, stores and announces. A load first offers
 * the cached record, if it can be read, then the fetched one; an accepted answer replaces the
 * single cache row, and a refused one leaves record, currency and row as they were. The tests
 * share that database and the backend, so both are renewed around each test. Time and navigation
 * are replaced by recorders the tests hold, which lets the maintenance countdown be stepped by
 * hand without a window or waiting.
 */
#include "data/local/cache_response.h"
#include "controller_fixture.h"
#include "helper/json_full.h"
#include "nested_json.h"
#include "core/money/price_converter.h"
#include "features/splash/controllers/splash_controller.h"
#include "features/splash/domain/repositories/splash_repository.h"
#include "features/splash/domain/services/splash_service.h"
#include "recording_navigation.h"
#include "test_env.h"

#include <QCoro/QCoroTask>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace {

// Used both as the route the backend answers and as the key of the cache row, so the two have to
// stay the same text.
const QString kConfigPath = QStringLiteral("/api/v1/config");

// Gives a new value on each call, so a test may edit its copy without changing what others compare
// with.
Json sampleConfig() { return FakeBackend::fixtureJson(QStringLiteral("api/v1/config.json")); }

// Rows of the cache table for one end point, counted on a connection of our own.
int cacheRowCount(const QString &endPoint)
{
    // A connection name of its own matters: adding a QSqlDatabase under a name already in use
    // replaces that connection, which could cut off the program's own one.
    const QString name = QStringLiteral("probe");
    // Stays -1 when the file can't be opened or the query fails, so a failed count can't pass for
    // an empty table, which gives 0.
    int count = -1;
    {
        // The handle and the query live in this inner block because Qt wants them gone before
        // removeDatabase; otherwise it warns that the connection is still in use and its queries
        // stop working.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(AppDatabase::defaultFilePath());
        if (db.open()) {
            QSqlQuery query(db);
            query.prepare(QStringLiteral("SELECT COUNT(*) FROM cache_response WHERE end_point = ?"));
            query.addBindValue(endPoint);
            if (query.exec() && query.next())
                count = query.value(0).toInt();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return count;
}

// Reads the configuration's row through the program's own database object, blocking until the
// coroutine is done. Empty when there is no row, so callers check it before reading a field.
std::optional<CacheResponseData> cachedRow()
{
    return QCoro::waitFor(database().getCacheResponseById(kConfigPath));
}

// The splash feature as the registry wires it, over its own settings file, talking
// to `baseUrl`; what it would show and open is recorded, with no window at all.
struct SplashUnderTest : ClientUnderTest
{
    // Shared with the controller, so a test can read the recorded calls and also set `pages` to
    // decide what is on top.
    std::shared_ptr<RecordingNavigator> routes = std::make_shared<RecordingNavigator>();
    std::unique_ptr<SplashController> controller;
    // The controller's clock reads through this pointer. Assigning to `*now` therefore moves its
    // time at once, while pointing `now` at another object would leave the controller on the old
    // one.
    std::shared_ptr<QDateTime> now = std::make_shared<QDateTime>(QDateTime(QDate(2025, 3, 1), QTime(10, 0)));
    // Counts add up over all loads of one instance: a first load on an empty cache followed by a
    // second good one gives cachedCalls 1 and fetchedCalls 2.
    int cachedCalls = 0;
    int fetchedCalls = 0;
    std::optional<ConfigModel> lastCached;
    std::optional<ConfigModel> lastFetched;

    // Without a `configuration` the controller is handed a null pointer and makes a holder of its
    // own; with one, it fills the caller's.
    SplashUnderTest(const QString &baseUrl, const QString &settingsPath,
                    std::shared_ptr<ShopConfiguration> configuration = {})
        : ClientUnderTest(baseUrl, settingsPath)
    {
        auto repository = std::make_shared<SplashRepository>(dio, settings);
        controller = std::make_unique<SplashController>(std::make_shared<SplashService>(repository), messages, routes,
                                                        std::move(configuration));
        // Starts on an ordinary page, because a countdown that finds the maintenance page already
        // on top opens nothing.
        routes->pages = QStringList{QStringLiteral("Home")};
        // The lambda takes a copy of the shared pointer rather than `this`, so the time it reads
        // stays alive as long as the controller's clock does.
        auto clock = now;
        controller->setClock([clock] { return *clock; });
    }

    // Runs one whole load and blocks until it ends, counting each record offered. The result
    // speaks for the fetch alone: with a cached record and no network it is false, though the
    // record was offered and is in use.
    bool initConfig()
    {
        return QCoro::waitFor(controller->initConfig(
            [this](const ConfigModel &c) {
                ++cachedCalls;
                lastCached = c;
            },
            [this](const ConfigModel &c) {
                ++fetchedCalls;
                lastFetched = c;
            }));
    }
};

// Turns both a missing record and a missing name into an empty string, so a comparison fails with
// a readable message instead of reading an empty optional.
QString companyName(const std::optional<ConfigModel> &c)
{
    return c ? c->company_name.value_or(QString()) : QString();
}

} // namespace

// QObject has to be the first base for moc. Qt Test runs each private slot as a test, except init
// and cleanup, which it calls around every test and every data row, and the _data slots, which
// supply those rows.
class TestSplashController : public QObject, private ControllerFixture
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void firstStartInsertsRowAndCallsOnlyOnFetched();
    void cachedStartOfflineKeepsCachedRecord();
    void unreadableCachedRowIsAMissAndIsUpdated_data();
    void unreadableCachedRowIsAMissAndIsUpdated();
    void rejectedFetchKeepsPreviousConfiguration_data();
    void rejectedFetchKeepsPreviousConfiguration();
    void secondFetchUpdatesTheOneRow();
    void deepAnswersAreRefusedWithoutHarm_data();
    void deepAnswersAreRefusedWithoutHarm();
    void cacheKeepsTheBodyAsReceived();

    void defaultCurrencyIsChosenButNotStored();
    void storedCurrencyWins();
    void setCurrencyStoresAndNotifies();
    void duplicateCodesLastWins();
    void missingUsdEntryKeepsPreviousUsd();
    void theConfigurationHandedInIsFilledAndTold();
    void amountsChangeOnlyWhenWrittenAnotherWay();

    void sharedDataIsWrittenOnlyWhenAbsent();
    void introCanBeDisabled();
    void announcementToggles();

    void scheduledMaintenance_data();
    void scheduledMaintenance();
    void laterFetchReplacesPendingCountdown();
    void countdownOpensMaintenanceScreenOnce();
    void countdownDoesNothingWhenMaintenanceIsOnTop();

private:
    // Not a slot, so Qt Test doesn't take it for a test.
    Json configWithMaintenance(const QDateTime &start) const;

};

void TestSplashController::init()
{
    // The reset comes before the backend starts, so rows left by a run that was cut short can't
    // turn a first start into a cached one.
    resetDatabaseForTests();
    // A failed check in init makes Qt Test skip the test function, so no test goes on to use a
    // missing backend.
    QVERIFY(startBackend());
}

void TestSplashController::cleanup()
{
    stopBackend();
    resetDatabaseForTests();
}

void TestSplashController::firstStartInsertsRowAndCallsOnlyOnFetched()
{
    SplashUnderTest splash(m_backend->baseUrl(), settingsPath());
    // Connected before the load, so it sees every notification of it; the whole first load is
    // expected to give exactly one.
    QSignalSpy changed(splash.controller.get(), &ChangeNotifier::changed);

    QVERIFY(splash.initConfig());
    QCOMPARE(splash.cachedCalls, 0);
    QCOMPARE(splash.fetchedCalls, 1);
    QCOMPARE(companyName(splash.lastFetched), QStringLiteral("Qorvel"));
    QCOMPARE(companyName(splash.controller->configModel), QStringLiteral("Qorvel"));
    QVERIFY(splash.controller->baseUrls);
    QCOMPARE(m_backend->countTo(kConfigPath), 1);
    QCOMPARE(changed.count(), 1);
    QVERIFY(splash.messages->toasts.isEmpty());

    const std::optional<CacheResponseData> row = cachedRow();
    QVERIFY(row);
    // A row that can't be parsed becomes an empty document, which differs from the sample and
    // fails the comparison instead of crashing it. Comparing parsed documents leaves spacing out
    // of it.
    QCOMPARE(JsonDocument::parse(row->response.toUtf8()).value_or(JsonDocument()), sampleConfig());
    const std::optional<JsonDocument> header = JsonDocument::parse(row->header.toUtf8());
    QVERIFY(header && header->root().isObject());
    QCOMPARE(cacheRowCount(kConfigPath), 1);
}

void TestSplashController::cachedStartOfflineKeepsCachedRecord()
{
    {
        // This first instance is there to fill the cache. The block ends it before the offline one
        // opens the same settings file.
        SplashUnderTest online(m_backend->baseUrl(), settingsPath());
        QVERIFY(online.initConfig());
    }
    const std::optional<CacheResponseData> before = cachedRow();
    QVERIFY(before);

    // A port nobody listens on makes the connection fail quickly, without waiting for a timeout.
    SplashUnderTest offline(FakeBackend::closedPortUrl(), settingsPath());
    QVERIFY(!offline.initConfig());
    QCOMPARE(offline.cachedCalls, 1);
    QCOMPARE(offline.fetchedCalls, 0);
    QCOMPARE(companyName(offline.lastCached), QStringLiteral("Qorvel"));
    QCOMPARE(companyName(offline.controller->configModel), QStringLiteral("Qorvel"));
    QVERIFY(offline.controller->myCurrency);
    // Compares the whole row, not just the body, so a failed fetch may not touch the stored header
    // or id either.
    QCOMPARE(cachedRow(), before);

    // The failure is told twice: once by the failure report, once more by the splash.
    const QString refused = QStringLiteral("No internet connection");
    QCOMPARE(offline.messages->errorTexts(), (QStringList{refused, refused}));
    QCOMPARE(offline.messages->toasts.size(), 2);
    QVERIFY(offline.routes->calls.isEmpty());
}

void TestSplashController::unreadableCachedRowIsAMissAndIsUpdated_data()
{
    // Each row is a stored text that can't become a configuration: some aren't JSON at all, others
    // parse but lack a required list or hold a value of the wrong type.
    QTest::addColumn<QString>("stored");
    QTest::newRow("not JSON") << QStringLiteral("{\"unit\": [");
    QTest::newRow("an HTML page") << QStringLiteral("<html><body>502 Bad Gateway</body></html>");
    QTest::newRow("wrong type") << QStringLiteral("{\"unit\": [], \"decimal_point_settings\": 2.0}");
    QTest::newRow("no currency list") << QStringLiteral("{\"unit\": []}");
    QTest::newRow("empty text") << QStringLiteral("");
}

void TestSplashController::unreadableCachedRowIsAMissAndIsUpdated()
{
    QFETCH(QString, stored);
    CacheResponseCompanion companion;
    companion.endPoint = kConfigPath;
    companion.header = QStringLiteral("{}");
    companion.response = stored;
    // Writes the row straight into the table, past the controller's own checks, since a load would
    // refuse to store such a text.
    const int id = QCoro::waitFor(database().insertCacheResponse(companion));
    QVERIFY(id > 0);

    SplashUnderTest splash(m_backend->baseUrl(), settingsPath());
    QVERIFY(splash.initConfig());
    QCOMPARE(splash.cachedCalls, 0);
    QCOMPARE(splash.fetchedCalls, 1);
    QCOMPARE(m_backend->countTo(kConfigPath), 1);

    const std::optional<CacheResponseData> row = cachedRow();
    QVERIFY(row);
    // The same id shows the row was updated in place. A row that can't be read is a miss for
    // showing, but still counts as present for writing; inserting instead would give a second row
    // for the end point.
    QCOMPARE(row->id, id);
    QCOMPARE(JsonDocument::parse(row->response.toUtf8()).value_or(JsonDocument()), sampleConfig());
    QCOMPARE(cacheRowCount(kConfigPath), 1);
}

void TestSplashController::rejectedFetchKeepsPreviousConfiguration_data()
{
    // Each answer is sent with status 200, so the refusal has to come from the body. The first row
    // differs from a good value just in its form: 2.0 is a real where an integer is wanted.
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("contentType");
    QTest::newRow("decimals as a real") << QByteArray(R"({"unit": [], "currency_list": [], "decimal_point_settings": 2.0})")
                                        << QByteArray("application/json");
    QTest::newRow("no unit") << QByteArray(R"({"currency_list": []})") << QByteArray("application/json");
    QTest::newRow("no currency list") << QByteArray(R"({"unit": []})") << QByteArray("application/json");
    QTest::newRow("an array") << QByteArray("[]") << QByteArray("application/json");
    QTest::newRow("an HTML page") << QByteArray("<html><body>Maintenance</body></html>") << QByteArray("text/html");
    QTest::newRow("malformed JSON") << QByteArray("{\"unit\": [") << QByteArray("application/json");
}

void TestSplashController::rejectedFetchKeepsPreviousConfiguration()
{
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, contentType);

    SplashUnderTest splash(m_backend->baseUrl(), settingsPath());
    // A good load first, so there is a record, a currency and a row that the bad answer could
    // damage.
    QVERIFY(splash.initConfig());
    const std::optional<CacheResponseData> before = cachedRow();
    // A copy, taken before the second load, because the controller's own value is the one that
    // might change.
    const std::optional<CurrencyList> currencyBefore = splash.controller->myCurrency;
    QVERIFY(currencyBefore);

    // The handler runs later, when the request arrives, so it captures both values by copy.
    m_backend->on("GET", kConfigPath, [body, contentType](const RecordedRequest &) {
        return FakeResponse::text(body, 200, contentType);
    });
    QVERIFY(!splash.initConfig());
    // Offered once from the cache, never from the rejected answer.
    QCOMPARE(splash.cachedCalls, 1);
    // The 1 is from the first, good load. The second adds one to cachedCalls, which was 0 after
    // starting on an empty cache, and nothing here.
    QCOMPARE(splash.fetchedCalls, 1);
    QCOMPARE(companyName(splash.controller->configModel), QStringLiteral("Qorvel"));
    QCOMPARE(splash.controller->configModel->decimal_point_settings, qint64(2));
    QVERIFY(splash.controller->baseUrls);
    QCOMPARE(splash.controller->myCurrency->code, currencyBefore->code);
    QCOMPARE(cachedRow(), before);
}

void TestSplashController::secondFetchUpdatesTheOneRow()
{
    SplashUnderTest splash(m_backend->baseUrl(), settingsPath());
    QVERIFY(splash.initConfig());
    // Remembered so that the second fetch can be seen to rewrite this very row.
    const int id = cachedRow()->id;

    Json changed = sampleConfig();
    changed["company_name"] = "Qorvel Market";
    m_backend->onJson("GET", kConfigPath, changed);
    QVERIFY(splash.initConfig());
    QCOMPARE(splash.cachedCalls, 1);
    // The second load offers the old name from the cache before the new one arrives; the
    // controller ends up with the fetched record.
    QCOMPARE(companyName(splash.lastCached), QStringLiteral("Qorvel"));
    QCOMPARE(companyName(splash.controller->configModel), QStringLiteral("Qorvel Market"));
    const std::optional<CacheResponseData> row = cachedRow();
    QCOMPARE(row->id, id);
    QCOMPARE(JsonDocument::parse(row->response.toUtf8()).value_or(JsonDocument()), changed);
    QCOMPARE(cacheRowCount(kConfigPath), 1);
}

namespace {

FakeBackend::Handler jsonAnswer(const QByteArray &body)
{
    // Holds its own copy of the body, because the handler is kept by the backend after this
    // function has returned.
    return [body](const RecordedRequest &) { return FakeResponse::text(body, 200, "application/json"); };
}

// The sample answer with one more member written before its closing brace.
QByteArray sampleConfigWith(const QByteArray &member)
{
    // Trimming comes first so that the last byte is the closing brace, which chop(1) then removes:
    // {"a":1} with member "b":2 becomes {"a":1,"b":2}. The comma needs the sample to have at least
    // one member already. Working on text keeps the sample's bytes as they are.
    QByteArray text = FakeBackend::fixture(QStringLiteral("api/v1/config.json")).trimmed();
    text.chop(1);
    return text + "," + member + "}";
}

} // namespace

void TestSplashController::deepAnswersAreRefusedWithoutHarm_data()
{
    QTest::addColumn<QByteArray>("body");
    // Deep enough that a reader, or a destructor, that calls itself once per level could exhaust
    // the stack. The rows put the nesting both at the root and behind an otherwise complete
    // configuration, where the needed keys alone would have been acceptable.
    const int levels = 100000;
    QTest::newRow("lists as the last key") << sampleConfigWith(R"("deep":)" + NestedJson::lists(levels));
    QTest::newRow("objects as the last key") << sampleConfigWith(R"("deep":)" + NestedJson::objects(levels));
    QTest::newRow("lists as the answer") << NestedJson::lists(levels);
    QTest::newRow("objects as the answer") << NestedJson::objects(levels);
}

void TestSplashController::deepAnswersAreRefusedWithoutHarm()
{
    QFETCH(QByteArray, body);
    m_backend->on("GET", kConfigPath, jsonAnswer(body));

    // A first start: nothing to show, nothing cached.
    {
        // Kept in its own block so that the later instance starts with no record in memory and can
        // get one just from the cache or the network.
        SplashUnderTest splash(m_backend->baseUrl(), settingsPath());
        QVERIFY(!splash.initConfig());
        QVERIFY(!splash.controller->configModel);
        QCOMPARE(splash.fetchedCalls, 0);
        // A refused answer isn't cached, so the next start doesn't meet it again.
        QVERIFY(!cachedRow());
    }

    // Stored in the cache (by an older program), the answer is a miss; the network decides.
    CacheResponseCompanion companion;
    companion.endPoint = kConfigPath;
    companion.header = QStringLiteral("{}");
    companion.response = QString::fromUtf8(body);
    QVERIFY(QCoro::waitFor(database().insertCacheResponse(companion)) > 0);
    // With the test's handler gone, the backend answers with its sample configuration again.
    m_backend->removeHandlers();
    SplashUnderTest splash(m_backend->baseUrl(), settingsPath());
    QVERIFY(splash.initConfig());
    QCOMPARE(splash.cachedCalls, 0);
    QCOMPARE(companyName(splash.controller->configModel), QStringLiteral("Qorvel"));
    // Taken after the recovery and used again below, where the row must still equal it after the
    // bad answer is fetched once more.
    const std::optional<CacheResponseData> renewed = cachedRow();
    QCOMPARE(JsonDocument::parse(renewed->response.toUtf8()).value_or(JsonDocument()), sampleConfig());

    // Fetched after a good answer: the good one stays, on screen and in the cache.
    m_backend->on("GET", kConfigPath, jsonAnswer(body));
    // The same instance as above, so the record from the good load is in memory when the refusal
    // comes.
    QVERIFY(!splash.initConfig());
    QCOMPARE(companyName(splash.controller->configModel), QStringLiteral("Qorvel"));
    QCOMPARE(cachedRow(), renewed);
}

void TestSplashController::cacheKeepsTheBodyAsReceived()
{
    // Numbers as written (a 25-digit one, which reads as a decimal), spacing and key
    // order: the row holds the bytes the backend sent.
    const QByteArray body = sampleConfigWith("\n  \"orders_served\" : 1234567890123456789012345 ");
    // The extra key is unknown to the record and its number is beyond 64 bits, yet the answer has
    // to be accepted.
    m_backend->on("GET", kConfigPath, jsonAnswer(body));
    SplashUnderTest splash(m_backend->baseUrl(), settingsPath());
    QVERIFY(splash.initConfig());
    QCOMPARE(companyName(splash.controller->configModel), QStringLiteral("Qorvel"));
    const std::optional<CacheResponseData> row = cachedRow();
    QVERIFY(row);
    // Compares bytes, unlike the tests that compare parsed documents: a cache that wrote the
    // parsed document back would lose the line break and the space before the colon, and fail
    // here.
    QCOMPARE(row->response.toUtf8(), body);
}

namespace {

// The sample with exactly two currencies, the dollar at index 0 and the dinar at index 1.
// `systemDefault` is an entry's id, not its index: 2 picks the dinar, whose currencyIndex is then
// 1.
Json twoCurrencies(qint64 systemDefault)
{
    Json config = sampleConfig();
    config["system_default_currency"] = systemDefault;
    config["currency_list"] = Json::parse(R"([
        {"id": 1, "name": "US Dollar", "symbol": "$", "code": "USD", "status": true, "exchange_rate": 1},
        {"id": 2, "name": "Iraqi Dinar", "symbol": "IQD", "code": "IQD", "status": true, "exchange_rate": 1310}
    ])");
    return config;
}

} // namespace

void TestSplashController::defaultCurrencyIsChosenButNotStored()
{
    m_backend->onJson("GET", kConfigPath, twoCurrencies(2));
    SplashUnderTest splash(m_backend->baseUrl(), settingsPath());
    // Called before the load, so the currency key already exists when the default is chosen.
    splash.controller->initSharedPrefData();
    QVERIFY(splash.initConfig());

    QVERIFY(splash.controller->myCurrency);
    QCOMPARE(splash.controller->myCurrency->code.value_or(QString()), QStringLiteral("IQD"));
    QCOMPARE(splash.controller->currencyIndex.value_or(-1), 1);
    QVERIFY(splash.controller->usdCurrency);
    QCOMPARE(splash.controller->usdCurrency->id.value_or(0), qint64(1));
    // The stored entry is still as initSharedPrefData left it. If the default were written here,
    // it would count as the customer's choice and win over a default the shop sets later.
    QCOMPARE(splash.settings->getString(QStringLiteral("currency")), std::optional<QString>(QString()));
}

void TestSplashController::storedCurrencyWins()
{
    m_backend->onJson("GET", kConfigPath, twoCurrencies(2));
    SplashUnderTest splash(m_backend->baseUrl(), settingsPath());
    // Stored before the load and set against the shop's default of id 2, so a result of USD at
    // index 0 can come just from the stored code.
    splash.settings->setString(QStringLiteral("currency"), QStringLiteral("USD"));
    QVERIFY(splash.initConfig());
    QCOMPARE(splash.controller->myCurrency->code.value_or(QString()), QStringLiteral("USD"));
    QCOMPARE(splash.controller->currencyIndex.value_or(-1), 0);
}

void TestSplashController::setCurrencyStoresAndNotifies()
{
    m_backend->onJson("GET", kConfigPath, twoCurrencies(1));
    SplashUnderTest splash(m_backend->baseUrl(), settingsPath());
    QVERIFY(splash.initConfig());
    QCOMPARE(splash.controller->currencyIndex.value_or(-1), 0);

    // Connected after the load, so the count is that of setCurrency alone.
    QSignalSpy changed(splash.controller.get(), &ChangeNotifier::changed);
    splash.controller->setCurrency(1);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(splash.controller->myCurrency->code.value_or(QString()), QStringLiteral("IQD"));
    QCOMPARE(splash.controller->currencyIndex.value_or(-1), 1);
    QCOMPARE(splash.settings->getString(QStringLiteral("currency")).value_or(QString()), QStringLiteral("IQD"));

    // An index outside the list changes nothing.
    splash.controller->setCurrency(5);
    // Both ends are tried: the list has two entries, so 5 is past it and -1 before it. The chosen
    // index and the stored code both have to stay.
    splash.controller->setCurrency(-1);
    QCOMPARE(splash.controller->currencyIndex.value_or(-1), 1);
    QCOMPARE(splash.settings->getString(QStringLiteral("currency")).value_or(QString()), QStringLiteral("IQD"));
}

void TestSplashController::theConfigurationHandedInIsFilledAndTold()
{
    m_backend->onJson("GET", kConfigPath, twoCurrencies(1));
    // Made by the test and passed in, as a holder shared between several readers would be; the spy
    // listens to it, not to the controller.
    auto configuration = std::make_shared<ShopConfiguration>();
    QSignalSpy told(configuration.get(), &ChangeNotifier::changed);
    SplashUnderTest splash(m_backend->baseUrl(), settingsPath(), configuration);
    QCOMPARE(splash.controller->sharedConfiguration(), configuration);
    QVERIFY(splash.initConfig());

    // The record and the currencies the splash chose are the holder's, told to its readers.
    QVERIFY(configuration->config());
    // Compares addresses, not contents: the controller's configModel has to be the holder's own
    // record. A copy with equal fields would fail, and could drift apart on the next load.
    QCOMPARE(&*splash.controller->configModel, configuration->config());
    QCOMPARE(configuration->currencyIndex.value_or(-1), 0);
    QCOMPARE(configuration->usdCurrency->code.value_or(QString()), QStringLiteral("USD"));
    QVERIFY(told.count() > 0);

    const int before = int(told.count());
    splash.controller->setCurrency(1);
    // Measured against `before`, because a load may notify more than once but a choice of currency
    // must do so once.
    QCOMPARE(told.count(), before + 1);
    QCOMPARE(configuration->myCurrency->code.value_or(QString()), QStringLiteral("IQD"));
    // The same amount is written through the pointer passed in and through the controller's
    // reference, after the switch to the dinar, so both have to see the new currency.
    QCOMPARE(PriceConverter::convertPrice(configuration.get(), 1_money),
             PriceConverter::convertPrice(&splash.controller->configuration(), 1_money));

    // A splash made without one fills one of its own.
    SplashUnderTest own(m_backend->baseUrl(), settingsPath());
    QVERIFY(own.controller->sharedConfiguration());
    QVERIFY(own.controller->sharedConfiguration() != configuration);
}

// The views that keep drawn amounts write them again on `amountsChanged`: it comes once for
// each change of what an amount's text depends on, before the other listeners of the
// change hear of it, and never for a change that writes amounts as before.
void TestSplashController::amountsChangeOnlyWhenWrittenAnotherWay()
{
    m_backend->onJson("GET", kConfigPath, twoCurrencies(1));
    auto configuration = std::make_shared<ShopConfiguration>();
    QSignalSpy amounts(configuration.get(), &ShopConfiguration::amountsChanged);
    // One list for both signals, so it records their order as well as their number.
    QStringList heard;
    QObject::connect(configuration.get(), &ShopConfiguration::amountsChanged, [&heard] { heard << "amounts"; });
    QObject::connect(configuration.get(), &ChangeNotifier::changed, [&heard] { heard << "changed"; });
    SplashUnderTest splash(m_backend->baseUrl(), settingsPath(), configuration);
    QVERIFY(splash.initConfig());
    // The first record (the cache is empty) is a change from no configuration at all.
    QCOMPARE(amounts.count(), 1);
    // A snapshot by value, to be compared with the format after the currency has changed.
    const AmountsFormat dollars = configuration->amountsFormat();
    QCOMPARE(dollars.symbol.value_or(QString()), QStringLiteral("$"));

    // Another currency: once, ahead of the other listeners.
    heard.clear();
    splash.controller->setCurrency(1);
    QCOMPARE(amounts.count(), 2);
    QCOMPARE(heard, QStringList({"amounts", "changed"}));
    QVERIFY(configuration->amountsFormat() != dollars);

    // The same currency again, the announcement's switch, the same record fetched again:
    // amounts are written as before.
    splash.controller->setCurrency(1);
    splash.controller->changeAnnouncementOnOff();
    // The earlier setCurrency(1) stored IQD, so this load picks the dinar again rather than the
    // shop's default, and the amounts stay as they are.
    QVERIFY(splash.initConfig());
    QCOMPARE(amounts.count(), 2);

    // The shop's new rate for the chosen currency, its decimals or its symbol's side.
    struct Change
    {
        const char *key;
        Json value;
    };
    Json config = twoCurrencies(1);
    // Index 1 is the dinar, the currency chosen at this point; the dollar's rate would be no part
    // of how amounts are now written.
    config["currency_list"][1]["exchange_rate"] = 1320;
    m_backend->onJson("GET", kConfigPath, config);
    QVERIFY(splash.initConfig());
    QCOMPARE(amounts.count(), 3);
    // The changes pile up in the same `config`, so each fetch differs from the one before by one
    // key. The cached record offered first equals the one in use, which leaves a single signal for
    // each round.
    for (const Change &change : {Change{"decimal_point_settings", 3}, Change{"currency_symbol_position", "right"},
                                 Change{"currency_model", "single_currency"}}) {
        config[change.key] = change.value;
        m_backend->onJson("GET", kConfigPath, config);
        const int before = int(amounts.count());
        QVERIFY(splash.initConfig());
        // The key is given as the message, since a failure inside the loop wouldn't otherwise say
        // which change caused it.
        QVERIFY2(amounts.count() == before + 1, change.key);
    }
    // Back to the dollar.
    splash.controller->setCurrency(0);
    // Adds up the whole test: 1 for the first record, 2 for the dinar, 3 for its rate, 4 to 6 for
    // the loop and 7 for the return to the dollar.
    QCOMPARE(amounts.count(), 7);
}

void TestSplashController::duplicateCodesLastWins()
{
    Json config = twoCurrencies(1);
    // Appended at index 2 with the code of the entry at index 0.
    config["currency_list"].push_back(Json::parse(R"({"id": 3, "symbol": "$$", "code": "USD", "exchange_rate": 2})"));
    m_backend->onJson("GET", kConfigPath, config);
    SplashUnderTest splash(m_backend->baseUrl(), settingsPath());
    QVERIFY(splash.initConfig());
    // The default names id 1, at index 0, yet index 2 is expected: the choice goes by code, and
    // the last entry with that code wins. The dollar kept for conversion follows the same rule.
    QCOMPARE(splash.controller->currencyIndex.value_or(-1), 2);
    QCOMPARE(splash.controller->myCurrency->id.value_or(0), qint64(3));
    QCOMPARE(splash.controller->usdCurrency->id.value_or(0), qint64(3));
}

void TestSplashController::missingUsdEntryKeepsPreviousUsd()
{
    SplashUnderTest splash(m_backend->baseUrl(), settingsPath());
    QVERIFY(splash.initConfig());
    QCOMPARE(splash.controller->usdCurrency->code.value_or(QString()), QStringLiteral("USD"));

    Json config = sampleConfig();
    // A list without a dollar entry; the default is moved to id 2 so that it still names an entry
    // that exists.
    config["currency_list"] = Json::parse(R"([{"id": 2, "symbol": "IQD", "code": "IQD", "exchange_rate": 1310}])");
    config["system_default_currency"] = 2;
    m_backend->onJson("GET", kConfigPath, config);
    QVERIFY(splash.initConfig());
    // The dollar from the first load is kept instead of being cleared, so code that reads
    // usdCurrency still finds a value.
    QCOMPARE(splash.controller->usdCurrency->code.value_or(QString()), QStringLiteral("USD"));
}

void TestSplashController::sharedDataIsWrittenOnlyWhenAbsent()
{
    {
        SplashUnderTest fresh(m_backend->baseUrl(), settingsPath());
        fresh.controller->initSharedPrefData();
        QCOMPARE(fresh.controller->showIntro(), std::optional<bool>(true));
        QCOMPARE(fresh.settings->getString(QStringLiteral("currency")), std::optional<QString>(QString()));
        // Writes the settings out before the next instance opens the same file.
        fresh.settings->sync();
    }
    SplashUnderTest later(m_backend->baseUrl(), settingsPath());
    // Both values differ from what the first run wrote, so a second initSharedPrefData that
    // overwrote existing keys would show at once.
    later.settings->setBool(QStringLiteral("intro"), false);
    later.settings->setString(QStringLiteral("currency"), QStringLiteral("IQD"));
    later.controller->initSharedPrefData();
    QCOMPARE(later.controller->showIntro(), std::optional<bool>(false));
    QCOMPARE(later.settings->getString(QStringLiteral("currency")).value_or(QString()), QStringLiteral("IQD"));
}

void TestSplashController::introCanBeDisabled()
{
    SplashUnderTest splash(m_backend->baseUrl(), settingsPath());
    // Before anything is stored the answer is empty, which is not the same as false: absent means
    // not yet set up, false means switched off.
    QCOMPARE(splash.controller->showIntro(), std::optional<bool>());
    splash.controller->initSharedPrefData();
    splash.controller->disableIntro();
    QCOMPARE(splash.controller->showIntro(), std::optional<bool>(false));
}

void TestSplashController::announcementToggles()
{
    SplashUnderTest splash(m_backend->baseUrl(), settingsPath());
    QSignalSpy changed(splash.controller.get(), &ChangeNotifier::changed);
    QVERIFY(splash.controller->announcementOnOff);
    splash.controller->changeAnnouncementOnOff();
    QVERIFY(!splash.controller->announcementOnOff);
    // Read before setFirstTimeConnectionCheck is called, so the count covers the announcement's
    // switch alone.
    QCOMPARE(changed.count(), 1);
    QVERIFY(splash.controller->firstTimeConnectionCheck);
    splash.controller->setFirstTimeConnectionCheck();
    QVERIFY(!splash.controller->firstTimeConnectionCheck);
}

// Builds a maintenance that is planned but not yet on, meant for this program, with fixed dates:
// it starts at `start` and ends two hours later. Dates are written to the second, so a `start`
// with milliseconds would not compare equal to what the controller reads back.
Json TestSplashController::configWithMaintenance(const QDateTime &start) const
{
    Json config = sampleConfig();
    // A reference into `config`, so the edits below land in the value returned.
    Json &mode = config["maintenance_mode"];
    mode["maintenance_status"] = 0;
    mode["selected_maintenance_system"]["user_app"] = 1;
    mode["maintenance_type_and_duration"]["maintenance_duration"] = "customize";
    mode["maintenance_type_and_duration"]["start_date"] =
        start.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
    mode["maintenance_type_and_duration"]["end_date"] =
        start.addSecs(7200).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
    return config;
}

void TestSplashController::scheduledMaintenance_data()
{
    QTest::addColumn<int>("secondsAhead");
    QTest::addColumn<QByteArray>("patch"); // applied to "maintenance_mode"
    QTest::addColumn<bool>("countdown");

    // The time rows fit whole minutes, rounded down, from 1 to 60: 3659 seconds is 60 minutes and
    // counts, 3660 is 61 and doesn't, 60 seconds is 1 and counts, 30 seconds is 0 and doesn't.
    QTest::newRow("30 minutes ahead") << 30 * 60 << QByteArray("{}") << true;
    QTest::newRow("1 minute ahead") << 60 << QByteArray("{}") << true;
    QTest::newRow("60 minutes 59 seconds ahead") << 60 * 60 + 59 << QByteArray("{}") << true;
    QTest::newRow("61 minutes ahead") << 61 * 60 << QByteArray("{}") << false;
    QTest::newRow("90 minutes ahead") << 90 * 60 << QByteArray("{}") << false;
    QTest::newRow("30 seconds ahead") << 30 << QByteArray("{}") << false;
    QTest::newRow("already begun") << -5 * 60 << QByteArray("{}") << false;
    QTest::newRow("maintenance already on") << 30 * 60 << QByteArray(R"({"maintenance_status": 1})") << false;
    QTest::newRow("status absent") << 30 * 60 << QByteArray(R"({"maintenance_status": null})") << false;
    // A status sent as the string "0" is read as the number 0, while null in the row above is not
    // taken for 0.
    QTest::newRow("status as digits") << 30 * 60 << QByteArray(R"({"maintenance_status": "0"})") << true;
    QTest::newRow("not for this program") << 30 * 60
                                          << QByteArray(R"({"selected_maintenance_system": {"user_app": 0}})")
                                          << false;
    QTest::newRow("until changed") << 30 * 60
                                   << QByteArray(R"({"maintenance_type_and_duration": {"maintenance_duration": "until_change"}})")
                                   << false;
    QTest::newRow("start absent") << 30 * 60
                                  << QByteArray(R"({"maintenance_type_and_duration": {"maintenance_duration": "customize"}})")
                                  << false;
    QTest::newRow("start unreadable")
        << 30 * 60
        << QByteArray(R"({"maintenance_type_and_duration": {"maintenance_duration": "customize", "start_date": "soon"}})")
        << false;
    // Well formed, but February has no 30th, so the date is refused rather than moved into March.
    QTest::newRow("start impossible date")
        << 30 * 60
        << QByteArray(R"({"maintenance_type_and_duration": {"maintenance_duration": "customize", "start_date": "2025-02-30 10:00:00"}})")
        << false;
}

void TestSplashController::scheduledMaintenance()
{
    QFETCH(int, secondsAhead);
    QFETCH(QByteArray, patch);
    QFETCH(bool, countdown);

    SplashUnderTest splash(m_backend->baseUrl(), settingsPath());
    // Counted from the fixed test clock, not the real one, so the minute limits can't shift while
    // the test runs.
    const QDateTime start = splash.now->addSecs(secondsAhead);
    Json config = configWithMaintenance(start);
    const Json extra = Json::parse(patch.constData());
    // Replaces whole members of maintenance_mode instead of merging into them: a patch of
    // maintenance_type_and_duration that gives just the duration also removes the start and end
    // dates.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        config["maintenance_mode"][it.key()] = it.value();
    m_backend->onJson("GET", kConfigPath, config);

    // A maintenance without a usable start still leaves a good configuration.
    QVERIFY(splash.initConfig());
    QCOMPARE(splash.fetchedCalls, 1);
    QVERIFY(cachedRow());
    QCOMPARE(splash.controller->maintenanceCountdown() != nullptr, countdown);
    if (countdown) {
        QCOMPARE(splash.controller->maintenanceCountdown()->start(), start);
        QVERIFY(splash.controller->maintenanceCountdown()->isActive());
        // The timer looks at the clock every 30 seconds rather than waiting out the whole span.
        QCOMPARE(splash.controller->maintenanceCountdown()->interval(), std::chrono::milliseconds(30000));
    }
}

void TestSplashController::laterFetchReplacesPendingCountdown()
{
    SplashUnderTest splash(m_backend->baseUrl(), settingsPath());
    m_backend->onJson("GET", kConfigPath, configWithMaintenance(splash.now->addSecs(30 * 60)));
    QVERIFY(splash.initConfig());
    // A QPointer turns null when its object is deleted, so the check after the second load tells a
    // deleted countdown from one merely replaced.
    QPointer<MaintenanceCountdown> first = splash.controller->maintenanceCountdown();
    QVERIFY(first);

    const QDateTime later = splash.now->addSecs(20 * 60);
    m_backend->onJson("GET", kConfigPath, configWithMaintenance(later));
    QVERIFY(splash.initConfig());
    QVERIFY(!first);
    QVERIFY(splash.controller->maintenanceCountdown());
    QCOMPARE(splash.controller->maintenanceCountdown()->start(), later);
    // Countdowns are children of the controller; a second one here would mean the old one is still
    // polling for a start that no longer holds.
    QCOMPARE(splash.controller->findChildren<MaintenanceCountdown *>().size(), 1);
}

void TestSplashController::countdownOpensMaintenanceScreenOnce()
{
    SplashUnderTest splash(m_backend->baseUrl(), settingsPath());
    const QDateTime start = splash.now->addSecs(10 * 60);
    m_backend->onJson("GET", kConfigPath, configWithMaintenance(start));
    QVERIFY(splash.initConfig());
    // A plain pointer that is used again after the controller has let go of the countdown, so
    // poll() must not delete the object while it runs; deletion has to wait for the event loop.
    MaintenanceCountdown *countdown = splash.controller->maintenanceCountdown();
    QVERIFY(countdown);

    // Before the start a tick changes nothing.
    *splash.now = start.addSecs(-1);
    // Called directly in place of the timer's tick, so no test time passes.
    countdown->poll();
    QVERIFY(splash.routes->calls.isEmpty());
    QVERIFY(countdown->isActive());

    // The maintenance page takes the place of the page on top, by its route name.
    *splash.now = start;
    // The clock equals the start exactly, and that already counts as begun; one second earlier did
    // not.
    countdown->poll();
    QCOMPARE(splash.routes->calls.size(), 1);
    QCOMPARE(splash.routes->calls[0].kind, RecordingNavigator::Kind::replace);
    QCOMPARE(splash.routes->calls[0].route, QStringLiteral("MaintenanceScreen"));
    QVERIFY(splash.routes->calls[0].args.isEmpty());
    // The page was replaced, not put on top, so Home is no longer there to go back to.
    QCOMPARE(splash.routes->pages, QStringList{QStringLiteral("MaintenanceScreen")});
    QVERIFY(!splash.controller->maintenanceCountdown());
    QVERIFY(!countdown->isActive());

    // A spent countdown never fires again.
    countdown->poll();
    QCOMPARE(splash.routes->calls.size(), 1);
    QVERIFY(splash.messages->toasts.isEmpty());
}

void TestSplashController::countdownDoesNothingWhenMaintenanceIsOnTop()
{
    SplashUnderTest splash(m_backend->baseUrl(), settingsPath());
    const QDateTime start = splash.now->addSecs(10 * 60);
    m_backend->onJson("GET", kConfigPath, configWithMaintenance(start));
    QVERIFY(splash.initConfig());

    // Set after the load, as if the maintenance page had been opened some other way while the
    // countdown was pending.
    splash.routes->pages = QStringList{QStringLiteral("MaintenanceScreen")};
    *splash.now = start.addSecs(45);
    splash.controller->maintenanceCountdown()->poll();
    QVERIFY(splash.routes->calls.isEmpty());
    // The countdown is spent even though it opened nothing, so it won't try again once another
    // page is on top.
    QVERIFY(!splash.controller->maintenanceCountdown());
}

QORVEL_TEST_MAIN(TestSplashController)
#include "tst_splash_controller.moc"
