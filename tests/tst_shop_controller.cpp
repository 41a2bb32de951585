/*
 * Runs the shop controller through its service, repository and HTTP client against a fake backend
 * and the cache table. Loading a first page shows the cached row if it can be read and then the
 * answer, with a notification for each; a later page is appended to the list and leaves the row
 * alone. The tests therefore look at the model, the number of notifications and the stored row
 * together. The database outlives a controller within a test, so a second ShopUnderTest acts like
 * a new start of the program.
 */
#include "data/local/cache_response.h"
#include "controller_fixture.h"
#include "features/shop/controllers/shop_controller.h"
#include "features/shop/domain/repositories/shop_repository.h"
#include "features/shop/domain/services/shop_service.h"
#include "helper/json_full.h"
#include "recording_navigation.h"
#include "test_env.h"

#include <QCoro/QCoroTask>
#include <QSignalSpy>

namespace {

// This path is also the cache key of the list. It carries no query, so one row serves the list
// whatever page is asked for, and it must hold the first page.
const QString kTop = QStringLiteral("/api/v1/seller/list/top");
const QString kMore = QStringLiteral("/api/v1/seller/more");
// Unlike the seller lists, the clearance list is cached under its path and query together. The
// order of the parameters is thus part of the key, and changing it would orphan stored rows.
const QString kClearance7 = QStringLiteral("/api/v1/seller/7/products?guest_id=1&limit=10&offset=1&offer_type=clearance_sale");

// A seller as the backend sends it, credentials included, so that noCredentialInAnyRow() has
// something to look for in the stored rows. Removing pos_status, or making it a text, renders the
// seller unreadable; other tests use that to build broken pages.
Json seller(int id, const QString &name)
{
    Json s = {{"id", id},
              {"f_name", "Seller"},
              {"password", "secret-" + std::to_string(id)},
              {"remember_token", "remember"},
              {"auth_token", "auth"},
              {"cm_firebase_token", "push"},
              {"pos_status", 1},
              {"minimum_order_amount", 0},
              {"free_delivery_status", 0},
              {"free_delivery_over_amount", 100},
              {"average_rating", "4.5"}};
    s["shop"] = {{"id", id}, {"seller_id", id}, {"name", name.toStdString()}, {"vacation_status", 1}};
    return s;
}

// The offset counts pages, not sellers: 1 is the first page and 2 the next. The total is passed
// separately because a page usually holds just a part of the list.
Json sellerPage(int offset, int total, std::initializer_list<int> ids)
{
    Json page = {{"total_size", total}, {"limit", 50}, {"offset", offset}, {"sellers", Json::array()}};
    for (int id : ids)
        page["sellers"].push_back(seller(id, QStringLiteral("Shop %1").arg(id)));
    return page;
}

// The nested seller carries credentials too, so the more-stores row is covered by the same check
// as the seller lists. Only store 3 is marked as temporarily closed.
Json store(int id)
{
    Json s = {{"id", id}, {"name", "Store " + std::to_string(id)}, {"vacation_status", false}, {"temporary_close", id == 3}};
    s["seller"] = {{"id", id}, {"password", "secret"}, {"auth_token", "auth"}};
    return s;
}

Json stores(std::initializer_list<int> ids)
{
    Json list = Json::array();
    for (int id : ids)
        list.push_back(store(id));
    return list;
}

// Limit and offset are sent as texts while the total is a number, so the reader has to accept both
// forms. Without a total the key is left out altogether, which differs from sending null or 0.
Json productPage(int offset, std::optional<int> total, std::initializer_list<int> ids)
{
    Json page = {{"limit", "10"}, {"offset", std::to_string(offset)}};
    if (total)
        page["total_size"] = *total;
    // Set before the loop, so an empty id list still gives a "products" list and not a missing
    // key.
    page["products"] = Json::array();
    for (int id : ids)
        page["products"].push_back({{"id", id}, {"name", "P" + std::to_string(id)}, {"unit_price", 10}});
    return page;
}

// Puts a body into the cache as if an earlier run had stored it, without any check that it can be
// read. The key must be the one the repository looks up. A failed QVERIFY leaves just this helper:
// the test is marked as failed but goes on.
void putRow(const QString &endPoint, const QByteArray &body)
{
    CacheResponseCompanion companion;
    companion.endPoint = endPoint;
    companion.header = QStringLiteral("{}");
    companion.response = CacheText(body);
    QVERIFY(QCoro::waitFor(database().insertCacheResponse(companion)) > 0);
}

// Gives no value if nothing is stored under the key. Rows are compared as parsed documents, so a
// test that expects an unchanged row is about its content.
std::optional<JsonDocument> row(const QString &endPoint)
{
    const std::optional<CacheResponseData> data = QCoro::waitFor(database().getCacheResponseById(endPoint));
    if (!data)
        return std::nullopt;
    return JsonDocument::parse(data->response.toUtf8());
}

// A missing model and a missing list both give an empty result, so tests that need to tell them
// apart check the model itself. A seller without an id appears as -1 and is not skipped, which
// keeps the length honest.
QList<qint64> sellerIds(const std::optional<SellerModel> &model)
{
    QList<qint64> ids;
    if (model && model->sellers)
        for (const Seller &s : *model->sellers)
            ids << s.id.value_or(-1);
    return ids;
}

QList<qint64> storeIds(const std::vector<MostPopularStoreModel> &list)
{
    QList<qint64> ids;
    for (const MostPopularStoreModel &s : list)
        ids << s.id.value_or(-1);
    return ids;
}

QList<qint64> productIds(const std::optional<ProductModel> &model)
{
    QList<qint64> ids;
    if (model && model->products)
        for (const Product &p : *model->products)
            ids << p.id.value_or(-1);
    return ids;
}

// The shop feature as the registry wires it, talking to `baseUrl`.
struct ShopUnderTest : ClientUnderTest
{
    std::unique_ptr<ShopController> controller;

    // The base class is built first and provides the client and the message recorder used here.
    // Each instance has its own controller state, while the cache table is shared with other
    // instances in the same test.
    ShopUnderTest(const QString &baseUrl, const QString &settingsPath) : ClientUnderTest(baseUrl, settingsPath)
    {
        auto repository = std::make_shared<ShopRepository>(dio);
        controller = std::make_unique<ShopController>(std::make_shared<ShopService>(repository), messages);
    }
};

} // namespace

class TestShopController : public QObject, private ControllerFixture
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls init() and cleanup() around each test function and, for tests with a data
    // function, around each row. Rows therefore cannot see one another's cache.
    void init();
    void cleanup();

    void requestsAsSent();
    void searchValuesArriveWhole();
    void sellerIdThatIsNoNumberSendsNothing();
    void cachedFirstPageShowsFirstAlsoOffline();
    void laterPageAppendsAndLeavesTheFirstPageRow();
    void unreadableAnswersChangeNothing_data();
    void unreadableAnswersChangeNothing();
    void unreadableCachedRowIsAMiss();
    void noCredentialInAnyRow();
    void moreStoresCachedThenFetched();
    void moreStoresFailureKeepsTheList();
    void moreStoresOverlappingRuns();
    void sellerTypeTitles_data();
    void sellerTypeTitles();
    void staleSellerListIsDropped();
    void sellerInfoKeepsHeaderOnFailure();
    void clearanceListPages();
    void clearanceSearchPaging();
    void menuIndexWithoutNotification();

private:
};

void TestShopController::init()
{
    resetDatabaseForTests();
    // If the backend does not start, the failure here makes QtTest skip the test body, which uses
    // m_backend without checking it.
    QVERIFY(startBackend());
}

void TestShopController::cleanup()
{
    stopBackend();
    resetDatabaseForTests();
}

void TestShopController::requestsAsSent()
{
    m_backend->onJson("GET", kTop, sellerPage(1, 1, {1}));
    m_backend->onJson("GET", QStringLiteral("/api/v1/seller/list/all"), sellerPage(1, 1, {1}));
    m_backend->onJson("GET", kMore, stores({1}));
    m_backend->onJson("GET", QStringLiteral("/api/v1/seller"), Json{{"avg_rating", 4}});
    m_backend->onJson("GET", QStringLiteral("/api/v1/seller/7/products"), productPage(1, 1, {101}));
    ShopUnderTest shop(m_backend->baseUrl(), settingsPath());

    QCoro::waitFor(shop.controller->getTopSellerList(1, QStringLiteral("top")));
    QCoro::waitFor(shop.controller->getAllSellerList());
    QCoro::waitFor(shop.controller->getMoreStore());
    QCoro::waitFor(shop.controller->getSellerInfo(QStringLiteral("7")));
    QCoro::waitFor(shop.controller->getClearanceShopProductList(QStringLiteral("1"), QStringLiteral("7")));

    // Each call above is awaited before the next one starts, so the recorded order is the call
    // order and the indexes below are fixed.
    const QList<RecordedRequest> sent = m_backend->requests();
    QCOMPARE(sent.size(), 5);
    QCOMPARE(sent[0].path + QLatin1Char('?') + sent[0].rawQuery, kTop + QStringLiteral("?limit=50&offset=1"));
    QCOMPARE(sent[1].path + QLatin1Char('?') + sent[1].rawQuery, QStringLiteral("/api/v1/seller/list/all?limit=50&offset=1"));
    QCOMPARE(sent[2].path, kMore);
    QVERIFY(sent[2].rawQuery.isEmpty());
    QCOMPARE(sent[3].path + QLatin1Char('?') + sent[3].rawQuery, QStringLiteral("/api/v1/seller?seller_id=7"));
    QCOMPARE(sent[4].path + QLatin1Char('?') + sent[4].rawQuery, kClearance7);
    // The clearance row's key is the request as sent.
    QVERIFY(row(kClearance7));
    // The backend sent the number 4 and the model holds the text "4". A rating sent as 4.0 stays
    // "4.0", as sellerInfoKeepsHeaderOnFailure() checks.
    QCOMPARE(shop.controller->sellerInfoModel->avgRating, std::optional<QString>(QStringLiteral("4")));
}

// Search text may hold characters that have a meaning in a query: a bare "&" would end the value,
// "#" would end the query, and "+" is often read as a blank. They must go out percent-encoded, so
// "1+1" becomes "1%2B1". Filters that were not set are still sent, the lists as an encoded "[]"
// and product_id as an empty value.
void TestShopController::searchValuesArriveWhole()
{
    m_backend->onJson("GET", QStringLiteral("/api/v1/seller/7/products"), productPage(1, 1, {101}));
    ShopUnderTest shop(m_backend->baseUrl(), settingsPath());
    ClearanceSearchArgs args;
    args.query.search = QStringLiteral("tea & cake = 1+1 #2");
    args.query.categoryIds = QStringLiteral("[1,2]");
    args.query.productType = QStringLiteral("digital");
    const ApiResponse response = QCoro::waitFor(shop.controller->getClearanceSearchProduct(QStringLiteral("7"), 1, args));
    QVERIFY(response.isOk());
    const RecordedRequest sent = m_backend->requests().value(0);
    QCOMPARE(sent.path, QStringLiteral("/api/v1/seller/7/products"));
    QCOMPARE(sent.rawQuery,
             QStringLiteral("guest_id=1&limit=10&offset=1&search=tea%20%26%20cake%20%3D%201%2B1%20%232&category=%5B1%2C2%5D"
                            "&brand_ids=%5B%5D&product_id=&product_authors=%5B%5D&publishing_houses=%5B%5D"
                            "&product_type=digital&offer_type=clearance_sale"));
    // Decoding on the receiving side must give back exactly the text that was put in.
    QCOMPARE(sent.queryValue(QStringLiteral("search")), args.query.search);
    QCOMPARE(productIds(shop.controller->clearanceSearchProductModel), QList<qint64>{101});
    QVERIFY(!shop.controller->isSearchLoading);
}

// Both ids begin with 7, so a parser that stops at the first character that is no digit would
// accept them. The id becomes part of the clearance path, where "/" or "?" would turn the request
// into a different one. The whole text has to be a number, or nothing is sent.
void TestShopController::sellerIdThatIsNoNumberSendsNothing()
{
    ShopUnderTest shop(m_backend->baseUrl(), settingsPath());
    QCoro::waitFor(shop.controller->getSellerInfo(QStringLiteral("7/../../config")));
    QCoro::waitFor(shop.controller->getClearanceShopProductList(QStringLiteral("1"), QStringLiteral("7?x=1")));
    QVERIFY(m_backend->requests().isEmpty());
    QCOMPARE(shop.messages->toasts.size(), 1); // seller info reports, the clearance list is silent
}

void TestShopController::cachedFirstPageShowsFirstAlsoOffline()
{
    // The row is placed by hand and the address has no listener, so what the controller shows can
    // come just from the cache.
    putRow(kTop, QByteArray::fromStdString(sellerPage(1, 2, {1, 2}).dump()));
    ShopUnderTest shop(FakeBackend::closedPortUrl(), settingsPath());
    QSignalSpy changed(shop.controller.get(), &ChangeNotifier::changed);
    QCoro::waitFor(shop.controller->getTopSellerList(1, QStringLiteral("top")));
    QCOMPARE(sellerIds(shop.controller->sellerModel), (QList<qint64>{1, 2}));
    // One notification for the cached row and one when the request has failed. The failure neither
    // clears the list nor raises a message.
    QCOMPARE(changed.count(), 2);
    QVERIFY(shop.messages->toasts.isEmpty());

    // A later page never shows the row.
    ShopUnderTest fresh(FakeBackend::closedPortUrl(), settingsPath());
    QCoro::waitFor(fresh.controller->getTopSellerList(2, QStringLiteral("top")));
    // The row holds page 1. Showing it for a request for page 2 would present the wrong page, so
    // the model stays unset.
    QVERIFY(!fresh.controller->sellerModel);
}

// Page 2 adds seller 3 to sellers 1 and 2 and moves the offset to 2; page 3 is empty and adds
// nothing. The row must stay as page 1 left it, because the pages share one key: storing page 2
// there would make the next offline start show seller 3 alone.
void TestShopController::laterPageAppendsAndLeavesTheFirstPageRow()
{
    m_backend->on("GET", kTop, [](const RecordedRequest &request) {
        const QString offset = request.queryValue(QStringLiteral("offset"));
        if (offset == QLatin1String("1"))
            return FakeResponse::json(sellerPage(1, 3, {1, 2}));
        if (offset == QLatin1String("2"))
            return FakeResponse::json(sellerPage(2, 3, {3}));
        // A page past the end is a valid answer with an empty list, not an error.
        return FakeResponse::json(sellerPage(3, 3, {}));
    });
    ShopUnderTest shop(m_backend->baseUrl(), settingsPath());
    QCoro::waitFor(shop.controller->getTopSellerList(1, QStringLiteral("top")));
    const std::optional<JsonDocument> firstRow = row(kTop);
    QVERIFY(firstRow);
    QCoro::waitFor(shop.controller->getTopSellerList(2, QStringLiteral("top")));
    QCOMPARE(sellerIds(shop.controller->sellerModel), (QList<qint64>{1, 2, 3}));
    QCOMPARE(shop.controller->sellerModel->offset, std::optional<qint64>(2));
    QCOMPARE(shop.controller->sellerModel->totalSize, std::optional<qint64>(3));
    QCoro::waitFor(shop.controller->getTopSellerList(3, QStringLiteral("top")));
    QCOMPARE(sellerIds(shop.controller->sellerModel), (QList<qint64>{1, 2, 3}));
    QCOMPARE(row(kTop), firstRow);

    // An offline start shows the head of the list.
    ShopUnderTest offline(FakeBackend::closedPortUrl(), settingsPath());
    QCoro::waitFor(offline.controller->getTopSellerList(1, QStringLiteral("top")));
    QCOMPARE(sellerIds(offline.controller->sellerModel), (QList<qint64>{1, 2}));
}

// Each body stands for an answer that arrives with status 200 but cannot be used. For a first page
// one unreadable seller spoils the whole page. A later page also needs its total and offset, since
// appending updates both in the model.
void TestShopController::unreadableAnswersChangeNothing_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("body");
    Json broken = sellerPage(1, 2, {1});
    broken["sellers"][0].erase("pos_status");
    QTest::newRow("first page with a broken seller") << 1 << QByteArray::fromStdString(broken.dump());
    QTest::newRow("first page malformed") << 1 << QByteArray("{\"sellers\": [");
    QTest::newRow("first page an HTML page") << 1 << QByteArray("<html>oops</html>");
    Json noTotal = sellerPage(2, 3, {9});
    noTotal.erase("total_size");
    QTest::newRow("later page without total") << 2 << QByteArray::fromStdString(noTotal.dump());
    Json noOffset = sellerPage(2, 3, {9});
    noOffset.erase("offset");
    QTest::newRow("later page without offset") << 2 << QByteArray::fromStdString(noOffset.dump());
}

void TestShopController::unreadableAnswersChangeNothing()
{
    QFETCH(int, offset);
    QFETCH(QByteArray, body);
    bool broken = false;
    // The flag is captured by reference, so one handler first gives a good page and then the row's
    // body. Status and content type stay those of a normal JSON answer, which leaves the body as
    // the sole reason for refusal.
    m_backend->on("GET", kTop, [&broken, body](const RecordedRequest &) {
        return broken ? FakeResponse::text(body, 200, "application/json") : FakeResponse::json(sellerPage(1, 3, {1, 2}));
    });
    ShopUnderTest shop(m_backend->baseUrl(), settingsPath());
    QCoro::waitFor(shop.controller->getTopSellerList(1, QStringLiteral("top")));
    const std::optional<JsonDocument> before = row(kTop);
    QVERIFY(before);

    broken = true;
    // Created after the first load, so the count covers the second load alone.
    QSignalSpy changed(shop.controller.get(), &ChangeNotifier::changed);
    QCoro::waitFor(shop.controller->getTopSellerList(offset, QStringLiteral("top")));
    QCOMPARE(sellerIds(shop.controller->sellerModel), (QList<qint64>{1, 2}));
    QCOMPARE(shop.controller->sellerModel->offset, std::optional<qint64>(1));
    QCOMPARE(changed.count(), offset == 1 ? 2 : 1); // the cached row, then the final notification
    QCOMPARE(row(kTop), before);
}

// The row is valid JSON but not a valid seller page. It must be passed over without a
// notification, so the single one counted comes from the answer, and that answer must then replace
// the row; otherwise each later start would miss again.
void TestShopController::unreadableCachedRowIsAMiss()
{
    Json broken = sellerPage(1, 1, {1});
    broken["sellers"][0]["pos_status"] = "yes";
    putRow(kTop, QByteArray::fromStdString(broken.dump()));
    m_backend->onJson("GET", kTop, sellerPage(1, 1, {5}));
    ShopUnderTest shop(m_backend->baseUrl(), settingsPath());
    QSignalSpy changed(shop.controller.get(), &ChangeNotifier::changed);
    QCoro::waitFor(shop.controller->getTopSellerList(1, QStringLiteral("top")));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(m_backend->countTo(kTop), 1);
    QCOMPARE(sellerIds(shop.controller->sellerModel), QList<qint64>{5});
    const std::optional<JsonDocument> repaired = row(kTop);
    QVERIFY(repaired);
    // The stored row has to be readable as a model again, not merely different from the broken
    // one.
    QVERIFY(readRecord<SellerModel>(*repaired));

    // The more-stores row likewise.
    putRow(kMore, "{\"not\": \"a list\"}");
    m_backend->onJson("GET", kMore, stores({1, 2}));
    QCoro::waitFor(shop.controller->getMoreStore());
    QCOMPARE(storeIds(shop.controller->moreStoreList), (QList<qint64>{1, 2}));
    QVERIFY(row(kMore)->root().isArray());
}

// The cache must not keep credentials that the backend sends along with sellers and stores. The
// raw text of the rows is searched, so a match at any depth counts. Besides the field names the
// test looks for "secret", the start of the password values, which would also show a password
// stored under another name.
void TestShopController::noCredentialInAnyRow()
{
    m_backend->onJson("GET", kTop, sellerPage(1, 2, {1, 2}));
    m_backend->onJson("GET", QStringLiteral("/api/v1/seller/list/all"), sellerPage(1, 2, {1, 2}));
    m_backend->onJson("GET", kMore, stores({1, 2, 3}));
    ShopUnderTest shop(m_backend->baseUrl(), settingsPath());
    QCoro::waitFor(shop.controller->getTopSellerList(1, QStringLiteral("top")));
    QCoro::waitFor(shop.controller->getAllSellerList());
    QCoro::waitFor(shop.controller->getMoreStore());
    for (const QString &key : {kTop, QStringLiteral("/api/v1/seller/list/all"), kMore}) {
        const std::optional<CacheResponseData> data = QCoro::waitFor(database().getCacheResponseById(key));
        QVERIFY2(data, qPrintable(key));
        for (const char *credential : {"password", "remember_token", "auth_token", "cm_firebase_token", "secret"})
            QVERIFY2(!data->response.contains(QLatin1String(credential)), qPrintable(key + QLatin1Char(' ') + QLatin1String(credential)));
    }
    // Taking the credentials out must not cost any sellers: both are still read.
    QCOMPARE(shop.controller->allSellerModel->sellers->size(), size_t(2));
}

void TestShopController::moreStoresCachedThenFetched()
{
    putRow(kMore, QByteArray::fromStdString(stores({1, 2, 3}).dump()));
    m_backend->onJson("GET", kMore, stores({4, 5, 6}));
    ShopUnderTest shop(m_backend->baseUrl(), settingsPath());
    // Takes a copy of the list at each notification, which a plain count could not show. The
    // cached stores must come first and the fetched ones must replace them, not be added to them.
    QList<QList<qint64>> seen;
    connect(shop.controller.get(), &ChangeNotifier::changed, this,
            [&seen, &shop] { seen << storeIds(shop.controller->moreStoreList); });
    const ApiResponse response = QCoro::waitFor(shop.controller->getMoreStore());
    QVERIFY(response.isOk());
    QCOMPARE(seen, (QList<QList<qint64>>{{1, 2, 3}, {4, 5, 6}}));
}

void TestShopController::moreStoresFailureKeepsTheList()
{
    m_backend->onJson("GET", kMore, stores({1, 2, 3}));
    ShopUnderTest shop(m_backend->baseUrl(), settingsPath());
    QCoro::waitFor(shop.controller->getMoreStore());
    // The earlier handler is removed so that the failing answer is the one the backend gives.
    m_backend->removeHandlers();
    m_backend->onJson("GET", kMore, Json{{"message", "Down for a moment"}}, 500);
    const ApiResponse failed = QCoro::waitFor(shop.controller->getMoreStore());
    QVERIFY(!failed.isOk());
    // The list stays the same after the 500 and the user gets one message. Clearing it would empty
    // the view because of a short outage.
    QCOMPARE(storeIds(shop.controller->moreStoreList), (QList<qint64>{1, 2, 3}));
    QCOMPARE(shop.messages->toasts.size(), 1);

    // An unreadable answer keeps them too, silently, and leaves the row.
    const std::optional<JsonDocument> before = row(kMore);
    m_backend->removeHandlers();
    // This answer has status 200, so it gets past the check for failed requests and is refused
    // while reading the stores.
    m_backend->onJson("GET", kMore, Json::array({{{"id", 1}, {"vacation_status", 1}}}));
    QCoro::waitFor(shop.controller->getMoreStore());
    QCOMPARE(storeIds(shop.controller->moreStoreList), (QList<qint64>{1, 2, 3}));
    QCOMPARE(row(kMore), before);
}

// Two loads run at the same time, both with the cached row and both with an answer of their own. A
// load that cleared the list, waited and then appended would leave 1, 2, 3, 1, 2, 3; putting in
// the whole list at once leaves each store once.
void TestShopController::moreStoresOverlappingRuns()
{
    putRow(kMore, QByteArray::fromStdString(stores({1, 2, 3}).dump()));
    m_backend->on("GET", kMore, [](const RecordedRequest &) {
        FakeResponse r = FakeResponse::json(stores({1, 2, 3}));
        // The delay keeps the first answer away until the second request has been started.
        r.delayMs = 50;
        return r;
    });
    ShopUnderTest shop(m_backend->baseUrl(), settingsPath());
    // A QCoro task starts running when it is called, not when it is awaited, so both loads are
    // under way before the first waitFor().
    QCoro::Task<ApiResponse> first = shop.controller->getMoreStore();
    QCoro::Task<ApiResponse> second = shop.controller->getMoreStore();
    QCoro::waitFor(first);
    QCoro::waitFor(second);
    QCOMPARE(storeIds(shop.controller->moreStoreList), (QList<qint64>{1, 2, 3}));
    const std::optional<CacheResponseData> data = QCoro::waitFor(database().getCacheResponseById(kMore));
    QVERIFY(data);
}

void TestShopController::sellerTypeTitles_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("title");
    QTest::newRow("top") << "top" << "top_seller";
    QTest::newRow("new") << "new" << "new_seller";
    QTest::newRow("all") << "all" << "all_seller";
    // An unknown type gets the title of "all", but it is still sent to the backend unchanged, as
    // the path check in the test shows.
    QTest::newRow("anything else") << "popular" << "all_seller";
}

void TestShopController::sellerTypeTitles()
{
    QFETCH(QString, type);
    QFETCH(QString, title);
    m_backend->onJson("GET", QStringLiteral("/api/v1/seller/list/*"), sellerPage(1, 1, {4}));
    ShopUnderTest shop(m_backend->baseUrl(), settingsPath());
    // Fills the list first, so that the emptying by setSellerType() can be seen. It also stores
    // the row for "top" that the notification count further down depends on.
    QCoro::waitFor(shop.controller->getTopSellerList(1, QStringLiteral("top")));
    // The spy must be connected before the lambda below. Slots run in the order of connection, so
    // the count already includes the current notification: it is 1 in the first call and 2 in the
    // second, where the lambda returns early.
    QSignalSpy changed(shop.controller.get(), &ChangeNotifier::changed);
    // What the first notification shows (the cached row may follow it at once).
    bool emptiedAtFirst = false;
    QString typeAtFirst, titleAtFirst;
    QObject::connect(shop.controller.get(), &ChangeNotifier::changed, shop.controller.get(), [&] {
        if (changed.count() > 1)
            return;
        emptiedAtFirst = !shop.controller->sellerModel;
        typeAtFirst = shop.controller->sellerType;
        titleAtFirst = shop.controller->sellerTypeTitle;
    });
    shop.controller->setSellerType(type);
    // setSellerType() returns no task to wait for, but its first notification is sent before it
    // returns. The list is already empty then, so sellers of the old type never appear under the
    // new title.
    QVERIFY(changed.count() >= 1);
    QVERIFY(emptiedAtFirst);
    QCOMPARE(typeAtFirst, type);
    QCOMPARE(titleAtFirst, title);
    // The first load left a row for "top" only: it shows before the answer.
    QTRY_COMPARE(changed.count(), type == QLatin1String("top") ? 3 : 2);
    // The wildcard handler gives the same seller for every type, so the path is what proves which
    // list was asked for.
    QCOMPARE(m_backend->requests().last().path, QStringLiteral("/api/v1/seller/list/") + type);
    QCOMPARE(sellerIds(shop.controller->sellerModel), QList<qint64>{4});
}

// The answer for "new" takes 150 ms and arrives after the one for "all", which was chosen later.
// It must change neither the list nor the cache, although its request was sent and answered.
void TestShopController::staleSellerListIsDropped()
{
    m_backend->on("GET", QStringLiteral("/api/v1/seller/list/new"), [](const RecordedRequest &) {
        FakeResponse r = FakeResponse::json(sellerPage(1, 1, {16}));
        r.delayMs = 150;
        return r;
    });
    m_backend->onJson("GET", QStringLiteral("/api/v1/seller/list/all"), sellerPage(1, 2, {1, 2}));
    ShopUnderTest shop(m_backend->baseUrl(), settingsPath());
    QSignalSpy changed(shop.controller.get(), &ChangeNotifier::changed);
    shop.controller->setSellerType(QStringLiteral("new"));
    shop.controller->setSellerType(QStringLiteral("all"));
    // Two at once, then one per answer: the stale one still notifies.
    QTRY_COMPARE(changed.count(), 4);
    QCOMPARE(m_backend->countTo(QStringLiteral("/api/v1/seller/list/new")), 1);
    QCOMPARE(shop.controller->sellerTypeTitle, QStringLiteral("all_seller"));
    QCOMPARE(sellerIds(shop.controller->sellerModel), (QList<qint64>{1, 2}));
    // The dropped answer is not stored either, so a later visit to "new" has no row to show first.
    QVERIFY(!row(QStringLiteral("/api/v1/seller/list/new")));

    // A later reload of "top" (the home's) still replaces the shared list.
    m_backend->onJson("GET", kTop, sellerPage(1, 1, {8}));
    // The selected type is still "all" here. An answer is thus dropped for being overtaken by a
    // newer load, not for having a type other than the selected one.
    QCoro::waitFor(shop.controller->getTopSellerList(1, QStringLiteral("top")));
    QCOMPARE(sellerIds(shop.controller->sellerModel), QList<qint64>{8});
}

// Seller 8 cannot be loaded, and the model keeps the data of seller 7, so the header still has
// something to show. The failure sends one notification and reports the backend's own message.
void TestShopController::sellerInfoKeepsHeaderOnFailure()
{
    m_backend->onJson("GET", QStringLiteral("/api/v1/seller"),
                      Json{{"seller", {{"id", 7}, {"shop", {{"seller_id", 7}, {"name", "Nadir"}}}}}, {"avg_rating", 4.0}});
    ShopUnderTest shop(m_backend->baseUrl(), settingsPath());
    QCoro::waitFor(shop.controller->getSellerInfo(QStringLiteral("7")));
    QCOMPARE(shop.controller->sellerInfoModel->avgRating, std::optional<QString>(QStringLiteral("4.0")));
    m_backend->removeHandlers();
    m_backend->onJson("GET", QStringLiteral("/api/v1/seller"), Json{{"message", "Not found"}}, 404);
    QSignalSpy changed(shop.controller.get(), &ChangeNotifier::changed);
    QCoro::waitFor(shop.controller->getSellerInfo(QStringLiteral("8")));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(shop.controller->sellerInfoModel->seller->shop->name, std::optional<QString>(QStringLiteral("Nadir")));
    QCOMPARE(shop.messages->errorTexts(), QStringList{QStringLiteral("Not found")});
}

// Page 1 is shown twice on a second visit, once from the cache and once from the answer. The
// answer must replace the cached products; if it were appended, 101 and 102 would be in the list
// twice before page 2 adds 103.
void TestShopController::clearanceListPages()
{
    m_backend->on("GET", QStringLiteral("/api/v1/seller/7/products"), [](const RecordedRequest &request) {
        if (request.queryValue(QStringLiteral("offset")) == QLatin1String("1"))
            return FakeResponse::json(productPage(1, 3, {101, 102}));
        if (request.queryValue(QStringLiteral("offset")) == QLatin1String("2"))
            return FakeResponse::json(productPage(2, 3, {103}));
        return FakeResponse::json(productPage(3, std::nullopt, {104}));
    });
    {
        // This visit just stores the row. Its controller is gone at the end of the block, so the
        // next one starts without products.
        ShopUnderTest first(m_backend->baseUrl(), settingsPath());
        QCoro::waitFor(first.controller->getClearanceShopProductList(QStringLiteral("1"), QStringLiteral("7")));
    }
    // A second visit: the cached first page, then the fresh one, then page 2 once.
    ShopUnderTest shop(m_backend->baseUrl(), settingsPath());
    QSignalSpy changed(shop.controller.get(), &ChangeNotifier::changed);
    QCoro::waitFor(shop.controller->getClearanceShopProductList(QStringLiteral("1"), QStringLiteral("7")));
    QCOMPARE(changed.count(), 2);
    QCoro::waitFor(shop.controller->getClearanceShopProductList(QStringLiteral("2"), QStringLiteral("7")));
    QCOMPARE(productIds(shop.controller->clearanceProductModel), (QList<qint64>{101, 102, 103}));
    // The page sent its offset as the text "2"; the model holds it as a number.
    QCOMPARE(shop.controller->clearanceProductModel->offset, 2);
    // A later page without a total is refused whole.
    QCoro::waitFor(shop.controller->getClearanceShopProductList(QStringLiteral("3"), QStringLiteral("7")));
    QCOMPARE(productIds(shop.controller->clearanceProductModel), (QList<qint64>{101, 102, 103}));
    // Refusing page 3 leaves the total at 3 as well as keeping product 104 out of the list.
    QCOMPARE(shop.controller->clearanceProductModel->total_size, std::optional<qint64>(3));
}

// Paging appends to the search results, while a search without the paging flag starts over. Unlike
// the clearance list, the search accepts a later page without a total: its products are added and
// the total in the model becomes unset.
void TestShopController::clearanceSearchPaging()
{
    m_backend->on("GET", QStringLiteral("/api/v1/seller/7/products"), [](const RecordedRequest &request) {
        if (request.queryValue(QStringLiteral("offset")) == QLatin1String("1"))
            return FakeResponse::json(productPage(1, 3, {101, 102}));
        return FakeResponse::json(productPage(2, std::nullopt, {103}));
    });
    ShopUnderTest shop(m_backend->baseUrl(), settingsPath());
    QCoro::waitFor(shop.controller->getClearanceSearchProduct(QStringLiteral("7"), 1));
    QList<bool> loadingSeen;
    connect(shop.controller.get(), &ChangeNotifier::changed, this,
            [&loadingSeen, &shop] { loadingSeen << shop.controller->isSearchLoading; });
    ClearanceSearchArgs paging;
    paging.fromPaginantion = true;
    QCoro::waitFor(shop.controller->getClearanceSearchProduct(QStringLiteral("7"), 2, paging));
    // With the paging flag the loading state stays off in both notifications, so results already
    // on screen are not swapped for a loading view.
    QCOMPARE(loadingSeen, (QList<bool>{false, false}));
    QCOMPARE(productIds(shop.controller->clearanceSearchProductModel), (QList<qint64>{101, 102, 103}));
    QVERIFY(!shop.controller->clearanceSearchProductModel->total_size); // an absent total empties it

    loadingSeen.clear();
    QCoro::waitFor(shop.controller->getClearanceSearchProduct(QStringLiteral("7"), 1));
    // A new search reports loading first and the result second. Its products replace the three
    // from before, leaving 101 and 102.
    QCOMPARE(loadingSeen, (QList<bool>{true, false}));
    QCOMPARE(productIds(shop.controller->clearanceSearchProductModel), (QList<qint64>{101, 102}));

    shop.controller->toggleSearchActive();
    // Set directly, so that disableSearch() has a filter mark to clear.
    shop.controller->isFilterApplied = true;
    shop.controller->disableSearch(false);
    QVERIFY(!shop.controller->isSearchActive && !shop.controller->isFilterApplied && !shop.controller->isSearchLoading);
}

void TestShopController::menuIndexWithoutNotification()
{
    ShopUnderTest shop(m_backend->baseUrl(), settingsPath());
    QSignalSpy changed(shop.controller.get(), &ChangeNotifier::changed);
    // Passing false stores the index without a notification. The spy's count runs on, so the 1
    // further down belongs to changeSelectedIndex() alone.
    shop.controller->setMenuItemIndex(1, false);
    QCOMPARE(shop.controller->menuItemIndex, 1);
    QCOMPARE(changed.count(), 0);
    shop.controller->changeSelectedIndex(2);
    QCOMPARE(shop.controller->selectedIndex, std::optional<int>(2));
    QCOMPARE(changed.count(), 1);
}

QORVEL_TEST_MAIN(TestShopController)
#include "tst_shop_controller.moc"
