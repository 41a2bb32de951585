// The catalogue's product lists: the requests as sent, cache then network, paging, the
// home sections, a shop's lists, and answers that arrive late or do not read.
#include "money_testing.h"
#include "data/local/cache_response.h"
#include "controller_fixture.h"
#include "features/product/controllers/product_controller.h"
#include "features/product/controllers/seller_product_controller.h"
#include "features/product/domain/repositories/product_endpoints.h"
#include "features/product/domain/repositories/product_repository.h"
#include "features/product/domain/repositories/seller_product_repository.h"
#include "features/product/domain/services/product_service.h"
#include "features/product/domain/services/seller_product_service.h"
#include "helper/json_full.h"
#include "localization/language_constrants.h"
#include "recording_navigation.h"
#include "test_env.h"

#include <QCoro/QCoroTask>
#include <QSignalSpy>

namespace {

// These paths carry no query, because the fake backend matches and counts requests by path alone.
// What follows the question mark is checked apart, through sentAs() or queryValue().
const QString kNewArrival = QStringLiteral("/api/v1/products/new-arrival");
const QString kBestSelling = QStringLiteral("/api/v1/products/best-sellings");
const QString kFeatured = QStringLiteral("/api/v1/products/featured");
const QString kDiscounted = QStringLiteral("/api/v1/products/discounted-product");
const QString kMostSearching = QStringLiteral("/api/v1/products/most-searching");
const QString kHomeCategories = QStringLiteral("/api/v1/products/home-categories");
const QString kMostDemanded = QStringLiteral("/api/v1/products/most-demanded-product");
const QString kDeal = QStringLiteral("/api/v1/dealsoftheday/deal-of-the-day");
const QString kShopAgain = QStringLiteral("/api/v1/products/shop-again-product");
const QString kFilter = QStringLiteral("/api/v1/products/filter");

// The name follows the id, so product(7) is called "P7". Name and unit_price have the types the
// reader accepts; rejectedAnswerChangesNothing() breaks an answer by replacing one of them with a
// value of another kind.
Json product(int id, double price = 10, double discount = 0, const char *type = "flat")
{
    return {{"id", id}, {"name", "P" + std::to_string(id)}, {"unit_price", price}, {"discount", discount},
            {"discount_type", type}};
}

// The list keeps the order of the ids given, so a test can compare both the content and the order
// of what a controller shows.
Json products(std::initializer_list<int> ids)
{
    // An explicit array makes an empty id list go out as [] and not as null, which the product
    // lists treat as a different answer.
    Json list = Json::array();
    for (int id : ids)
        list.push_back(product(id));
    return list;
}

// The offset is a page number, not an item index, and goes out as text like the limit, while
// total_size is a number. The total is independent of the ids: page(2, 30, {20}) is the second
// page of a 30-product list and carries one product.
Json page(int offset, int total, std::initializer_list<int> ids)
{
    return {{"total_size", total}, {"limit", "10"}, {"offset", std::to_string(offset)}, {"products", products(ids)}};
}

// Holds the answer back by `ms` so that something else can happen first: a stored row being shown,
// or a later request being answered. The tests on late answers depend on this gap.
FakeResponse delayed(const Json &body, int ms)
{
    FakeResponse response = FakeResponse::json(body);
    response.delayMs = ms;
    return response;
}

// A missing list and an empty one both give an empty result, so a test that must tell them apart
// checks the optional itself. A product without an id counts as -1 instead of being left out,
// which keeps the length right.
QList<qint64> idsOf(const std::optional<std::vector<Product>> &list)
{
    QList<qint64> ids;
    if (list)
        for (const Product &p : *list)
            ids << p.id.value_or(-1);
    return ids;
}

// The explicit optional picks the overload above; passing `list` on as it is would make this
// function call itself without end.
QList<qint64> idsOf(const std::vector<Product> &list) { return idsOf(std::optional<std::vector<Product>>(list)); }

// No model at all reads as an empty list, as with the optional list above.
QList<qint64> idsOf(const std::optional<ProductModel> &model)
{
    return model ? idsOf(model->products) : QList<qint64>();
}

// Waits for the database read and gives the stored body as raw bytes, or nothing when the end
// point has no row. Tests search these bytes for text such as "id":2, which also matches "id":20,
// so ids that must be told apart this way should not begin with the same digits.
std::optional<QByteArray> row(const QString &endPoint)
{
    return QCoro::waitFor(database().getCacheResponseUtf8(endPoint));
}

// Stores a body as if an earlier run had fetched it, which lets a test start with a filled cache
// and no request made. It returns void because QVERIFY leaves the function with a plain return
// when the check fails.
void putRow(const QString &endPoint, const Json &body)
{
    CacheResponseCompanion companion;
    companion.endPoint = endPoint;
    companion.header = QStringLiteral("{}");
    companion.response = CacheText(QByteArray::fromStdString(body.dump()));
    QVERIFY(QCoro::waitFor(database().insertCacheResponse(companion)) > 0);
}

// The query stays percent-encoded as it came over the wire, so [] is compared as %5B%5D. A request
// without a query gives the bare path, with no question mark at its end.
QString sentAs(const RecordedRequest &request)
{
    return request.rawQuery.isEmpty() ? request.path : request.path + QLatin1Char('?') + request.rawQuery;
}

// Both controllers as the registry wires them, talking to `baseUrl`.
struct ListsUnderTest : ClientUnderTest
{
    // Members of this struct are destroyed before those of its base, so both controllers are gone
    // before the client and message objects they were built with.
    std::unique_ptr<ProductController> products;
    std::unique_ptr<SellerProductController> sellers;

    // The base is built first, so `dio` and `messages` exist when the controllers take them. Each
    // new instance starts with fresh controllers while the database keeps its rows, which is how a
    // test plays a second start of the application.
    ListsUnderTest(const QString &baseUrl, const QString &settingsPath) : ClientUnderTest(baseUrl, settingsPath)
    {
        products = std::make_unique<ProductController>(
            std::make_shared<ProductService>(std::make_shared<ProductRepository>(dio)), messages);
        sellers = std::make_unique<SellerProductController>(
            std::make_shared<SellerProductService>(std::make_shared<SellerProductRepository>(dio)), messages);
    }
};

} // namespace

// QtTest runs the private slots as tests, and a slot named like a test plus "_data" supplies the
// rows for it. QObject has to stay the first base, since moc requires that under multiple
// inheritance.
class TestProductLists : public QObject, private ControllerFixture
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test and again before each data row, so no row or request carries over. The
    // backend has to be started before a route is added to it. The tests count on a route they
    // register later taking the place of this wildcard for its path.
    void init()
    {
        resetDatabaseForTests();
        QVERIFY(startBackend());
        // Every list answers with a page of one product, every other path with a list.
        m_backend->on("*", QStringLiteral("/api/v1/*"), [](const RecordedRequest &request) {
            // These end points are read as a bare array of products, without the total, limit and
            // offset of a page. Some other paths get a page they may not be able to read, which
            // does not matter to requestsAsSent(), since it looks at the request alone.
            if (request.path.startsWith(QLatin1String("/api/v1/brands/"))
                || request.path.startsWith(QLatin1String("/api/v1/categories/products/"))
                || request.path.startsWith(QLatin1String("/api/v1/products/related-products/"))
                || request.path == QLatin1String("/api/v1/products/just-for-you")
                || request.path == QLatin1String("/api/v1/products/home-categories"))
                return FakeResponse::json(products({1}));
            return FakeResponse::json(page(1, 1, {1}));
        });
    }

    // Runs after a failed check too, so a test that stops halfway leaves no stored rows for the
    // next one.
    void cleanup()
    {
        stopBackend();
        resetDatabaseForTests();
    }

    // The expected text is compared character by character, including the order of the keys and
    // the doubled & before the offset in some rows. A change that tidies the query would therefore
    // fail here even if a server read both forms alike.
    void requestsAsSent_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("expected");
        // Inside this function the lambda hides the file's row() helper. The operation text serves
        // twice: as the name of the data row in the test log and as the key requestsAsSent() picks
        // its call by.
        const auto row = [](const char *operation, const char *expected) {
            QTest::newRow(operation) << QString::fromLatin1(operation) << QString::fromUtf8(expected);
        };
        row("best selling", "/api/v1/products/best-sellings?guest_id=1&limit=10&offset=1");
        row("new arrivals", "/api/v1/products/new-arrival?guest_id=1&limit=10&&offset=1");
        row("top rated", "/api/v1/products/top-rated?guest_id=1&limit=10&&offset=1");
        row("discounted page 2", "/api/v1/products/discounted-product?guest_id=1&limit=10&&offset=2");
        row("featured page 3", "/api/v1/products/featured?guest_id=1&limit=10&&offset=3");
        row("latest", "/api/v1/products/latest?guest_id=1&limit=10&&offset=1");
        row("brand", "/api/v1/brands/products/7?guest_id=1");
        row("category", "/api/v1/categories/products/12?guest_id=1");
        row("clearance", "/api/v1/products/clearance-sale?guest_id=1&limit=10&offset=1");
        row("just for you", "/api/v1/products/just-for-you?guest_id=1");
        row("find what you need", "/api/v1/categories/find-what-you-need");
        row("deal of the day", "/api/v1/dealsoftheday/deal-of-the-day");
        row("home categories", "/api/v1/products/home-categories?guest_id=1");
        row("most searched page 2", "/api/v1/products/most-searching?guest_id=1&limit=10&offset=2");
        row("most demanded", "/api/v1/products/most-demanded-product?guest_id=1");
        row("related", "/api/v1/products/related-products/42?guest_id=1");
        // The search sets the search text alone; the other filters go out with their defaults,
        // which are the text [] for the lists, an empty product_id and "all" for the product type.
        row("shop search", "/api/v1/seller/7/products?guest_id=1&limit=10&offset=1&search=shoe&category=%5B%5D"
                           "&brand_ids=%5B%5D&product_id=&product_authors=%5B%5D&publishing_houses=%5B%5D"
                           "&product_type=all");
        // The same end point as the shop search, but the filters that are not set travel as the
        // word null and the product type is null too. The two forms have to stay distinct.
        row("more from the shop", "/api/v1/seller/7/products?guest_id=1&limit=10&offset=1&search=&category=null"
                                  "&brand_ids=null&product_id=42&product_authors=null&publishing_houses=null"
                                  "&product_type=null");
        row("shop recommended", "/api/v1/seller/7/seller-recommended-products?guest_id=1&limit=10&offset=1");
        row("shop featured", "/api/v1/seller/7/seller-featured-product?guest_id=1&limit=10&offset=1");
        row("shop best selling", "/api/v1/seller/7/seller-best-selling-products?guest_id=1&limit=10&offset=1");
        // Like the deal of the day and find-what-you-need, this request has no query at all, not
        // even a guest id.
        row("shop again", "/api/v1/products/shop-again-product");
    }

    // Each row gets new controllers and an empty database, makes its one call and compares the
    // single request sent. A row added to the data function needs a branch here with the same
    // text, or it ends in the QFAIL below.
    void requestsAsSent()
    {
        QFETCH(QString, operation);
        QFETCH(QString, expected);
        ListsUnderTest lists(m_backend->baseUrl(), settingsPath());
        ProductController &p = *lists.products;
        SellerProductController &s = *lists.sellers;
        const QString seven = QStringLiteral("7");
        if (operation == QLatin1String("best selling")) {
            // getLatestProductList() takes just a page number, so the tab has to be set before the
            // call. The new arrivals branch sets nothing, because that is the type a controller
            // starts with.
            p.productType = ProductType::bestSelling;
            QCoro::waitFor(p.getLatestProductList(1));
        } else if (operation == QLatin1String("new arrivals")) {
            QCoro::waitFor(p.getLatestProductList(1));
        } else if (operation == QLatin1String("top rated")) {
            p.productType = ProductType::topProduct;
            QCoro::waitFor(p.getLatestProductList(1));
        } else if (operation == QLatin1String("discounted page 2")) {
            // Page 2 is sent here although page 1 was never loaded. This list holds nothing back
            // before sending; it drops the answer instead, as discountedPageBeforeFirstIsDropped()
            // checks.
            QCoro::waitFor(p.getDiscountedProductList(2));
        } else if (operation == QLatin1String("featured page 3")) {
            // A further page follows the pages before it.
            QCoro::waitFor(p.getFeaturedProductList(QStringLiteral("1")));
            QCoro::waitFor(p.getFeaturedProductList(QStringLiteral("2")));
            // Forgets the requests for pages 1 and 2, so that the check for exactly one request
            // below sees page 3 alone.
            m_backend->clearRequests();
            QCoro::waitFor(p.getFeaturedProductList(QStringLiteral("3")));
        } else if (operation == QLatin1String("latest")) {
            QCoro::waitFor(p.getLProductList(false));
        } else if (operation == QLatin1String("brand")) {
            QCoro::waitFor(p.initBrandOrCategoryProductList(true, seven));
        } else if (operation == QLatin1String("category")) {
            QCoro::waitFor(p.initBrandOrCategoryProductList(false, QStringLiteral("12")));
        } else if (operation == QLatin1String("clearance")) {
            QCoro::waitFor(p.getClearanceAllProductList());
        } else if (operation == QLatin1String("just for you")) {
            QCoro::waitFor(p.getJustForYouProduct());
        } else if (operation == QLatin1String("find what you need")) {
            QCoro::waitFor(p.findWhatYouNeed());
        } else if (operation == QLatin1String("deal of the day")) {
            QCoro::waitFor(p.getRecommendedProduct());
        } else if (operation == QLatin1String("home categories")) {
            QCoro::waitFor(p.getHomeCategoryProductList(true));
        } else if (operation == QLatin1String("most searched page 2")) {
            QCoro::waitFor(p.getMostSearchingProduct(2));
        } else if (operation == QLatin1String("most demanded")) {
            QCoro::waitFor(p.getMostDemandedProduct());
        } else if (operation == QLatin1String("related")) {
            QCoro::waitFor(p.initRelatedProductList(QStringLiteral("42")));
        } else if (operation == QLatin1String("shop search")) {
            SellerProductQuery query;
            query.search = QStringLiteral("shoe");
            QCoro::waitFor(s.getSellerProductList(seven, 1, query));
        } else if (operation == QLatin1String("more from the shop")) {
            QCoro::waitFor(s.getSellerMoreProductList(seven, QStringLiteral("42")));
        } else if (operation == QLatin1String("shop recommended")) {
            QCoro::waitFor(s.getSellerWiseRecommandedProductList(seven));
        } else if (operation == QLatin1String("shop featured")) {
            QCoro::waitFor(s.getSellerWiseFeaturedProductList(seven));
        } else if (operation == QLatin1String("shop best selling")) {
            QCoro::waitFor(s.getSellerWiseBestSellingProductList(seven));
        } else if (operation == QLatin1String("shop again")) {
            QCoro::waitFor(s.getShopAgainFromRecentStore());
        } else {
            QFAIL("unknown operation");
        }
        const QList<RecordedRequest> sent = m_backend->requests();
        // Exactly one request is allowed, so a duplicate fails even when its address is right. The
        // count comes first because QCOMPARE leaves the test on a mismatch, which keeps sent[0]
        // from being read on an empty list.
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sentAs(sent[0]), expected);
    }

    // Pins what a view sees before any load. The tab list is present but empty and its total is 1,
    // while the featured list is not set at all, so code that reads them has to handle both forms
    // of "nothing yet".
    void constructionState()
    {
        ListsUnderTest lists(m_backend->baseUrl(), settingsPath());
        const ProductController &p = *lists.products;
        QCOMPARE(p.productType, ProductType::newArrival);
        // The title names the list it starts with.
        QCOMPARE(p.title, getTranslated("new_arrival"));
        QCOMPARE(p.latestTotalSize, std::optional<qint64>(1));
        QVERIFY(p.latestProductList && p.latestProductList->empty());
        QVERIFY(p.firstLoading);
        QVERIFY(!p.isLoading);
        QVERIFY(!p.featuredProductList);
        QCOMPARE(p.productTypeList.size(), 4);
        // Index 2 is the position tabSwitchMidLoadShowsTheNewTab() passes along with the
        // best-selling type, so the order of this list matters as well as its length.
        QCOMPARE(p.productTypeList[2].title, QStringLiteral("best_selling"));
        QCOMPARE(p.productTypeList[2].productType, ProductType::bestSelling);
    }

    // First run: the answer is inserted under the prefix without the page; a second run
    // shows that row at once, then the fresh answer, which replaces the same row.
    void tabListCacheFirstThenNetwork()
    {
        const QString key = ProductEndpoints::tabPrefix(ProductType::newArrival);
        m_backend->onJson("GET", kNewArrival, page(1, 12, {1, 2}));
        {
            // The inner scope destroys these controllers before the second run begins, so the
            // stored row is the one thing that links the two runs.
            ListsUnderTest lists(m_backend->baseUrl(), settingsPath());
            QCoro::waitFor(lists.products->getLatestProductList(1));
            QCOMPARE(idsOf(lists.products->latestProductList), (QList<qint64>{1, 2}));
            QVERIFY(!lists.products->firstLoading);
            QCOMPARE(lists.products->latestTotalSize, std::optional<qint64>(12));
        }
        QVERIFY(row(key));
        QVERIFY(row(key)->contains("\"id\":2"));

        // The answer is held back by 300 ms so that the stored products 1 and 2 can be shown
        // before product 3 arrives.
        m_backend->on("GET", kNewArrival, [](const RecordedRequest &) { return delayed(page(1, 12, {3}), 300); });
        ListsUnderTest lists(m_backend->baseUrl(), settingsPath());
        // Takes a copy of the shown ids at each notification. It is connected before the load
        // starts, or the early showing of the stored row would be missed. The first and last
        // copies are compared, which leaves room for further notifications between them.
        QList<QList<qint64>> seen;
        connect(lists.products.get(), &ChangeNotifier::changed, this,
                [&] { seen << idsOf(lists.products->latestProductList); });
        QCoro::waitFor(lists.products->getLatestProductList(1));
        QCOMPARE(seen.first(), (QList<qint64>{1, 2}));
        // The fresh page takes the place of the stored one: the list ends as {3}, not as {1, 2,
        // 3}.
        QCOMPARE(seen.last(), (QList<qint64>{3}));
        QVERIFY(row(key)->contains("\"id\":3"));
        QVERIFY(!row(key)->contains("\"id\":2"));
    }

    // A further page that fails (an error, or a body that does not read) ends the bottom
    // ring and stays the next page: a page past it is not asked, the page itself is
    // asked again, and the list ends with every page once, in order.
    void failedPageIsAskedAgainNeverSkipped_data()
    {
        // The two flags are independent: one picks the list with its path and its cursor, the
        // other the kind of failure. Both lists have to follow the same paging rules.
        QTest::addColumn<bool>("featured");
        QTest::addColumn<bool>("unreadable");
        QTest::newRow("tab list, error") << false << false;
        QTest::newRow("tab list, unreadable") << false << true;
        QTest::newRow("featured, error") << true << false;
        QTest::newRow("featured, unreadable") << true << true;
    }

    void failedPageIsAskedAgainNeverSkipped()
    {
        QFETCH(bool, featured);
        QFETCH(bool, unreadable);
        const QString path = featured ? kFeatured : kNewArrival;
        // The handler keeps its own copy of the pointer, so the count lives as long as the route
        // does and can be lowered from inside a lambda whose captures are const.
        auto failures = std::make_shared<int>(1);
        m_backend->on("GET", path, [failures, unreadable](const RecordedRequest &request) {
            const int offset = request.queryValue(QStringLiteral("offset")).toInt();
            // Page 2 fails on its first request and works from the second on, as the count drops
            // from 1 to 0. The other pages answer at once, and page n carries one product with id
            // n * 10, so a skipped, repeated or misplaced page shows in the ids.
            if (offset == 2 && *failures > 0) {
                --*failures;
                // Both failures are well-formed JSON. The first arrives with a success status but
                // has text where the list belongs, so it fails in reading; the second fails by its
                // status 500.
                return unreadable ? FakeResponse::json(Json{{"products", "none"}})
                                  : FakeResponse::json(Json{{"message", "down"}}, 500);
            }
            return FakeResponse::json(page(offset, 40, {offset * 10}));
        });
        ListsUnderTest lists(m_backend->baseUrl(), settingsPath());
        ProductController &p = *lists.products;
        // Held by reference, so the checks further down see the cursor as it stands after each
        // request and not as it was here.
        const PageCursor &pages = featured ? p.featuredPages() : p.latestPages();
        // Turns the bottom ring on as a scrolling view would, and requires it to be off once the
        // call returns. That covers each outcome used here: a page added, a page that failed and a
        // page that was refused without a request. A path that left the ring on would fail with
        // the page number as its message.
        const auto ask = [&](int number) {
            p.showBottomLoader();
            if (featured)
                QCoro::waitFor(p.getFeaturedProductList(QString::number(number)));
            else
                QCoro::waitFor(p.getLatestProductList(number));
            QVERIFY2(!p.isLoading, qPrintable(QString::number(number)));
        };
        const auto shown = [&] { return idsOf(featured ? p.featuredProductList : p.latestProductList); };
        if (featured)
            QCoro::waitFor(p.getFeaturedProductList(QStringLiteral("1")));
        else
            QCoro::waitFor(p.getLatestProductList(1));

        ask(2);
        QCOMPARE(shown(), (QList<qint64>{10}));
        // After the failure the cursor still stands at page 1 and names page 2 as the one to
        // repeat; the two values together decide what may be asked next.
        QCOMPARE(pages.adopted(), 1);
        QCOMPARE(pages.failed(), std::optional<int>(2));
        // Page 3 would skip the one that failed: nothing is sent.
        ask(3);
        // The two requests are page 1 and the failed page 2. A third would mean that page 3 had
        // gone out.
        QCOMPARE(m_backend->countTo(path), 2);
        ask(2);
        // A successful repeat clears the failed page, and this is what lets pages 3 and 4 through
        // afterwards.
        QVERIFY(!pages.failed());
        ask(3);
        ask(4);
        QCOMPARE(shown(), (QList<qint64>{10, 20, 30, 40}));
        QStringList offsets;
        for (const RecordedRequest &request : m_backend->requestsTo(path))
            offsets << request.queryValue(QStringLiteral("offset"));
        // Page 2 appears twice, for the failure and its repeat, and page 3 once, since the early
        // attempt at it was never sent.
        QCOMPARE(offsets, (QStringList{"1", "2", "2", "3", "4"}));
        // An error status produces one message for the user, while a body that cannot be read
        // produces none. The refused page 3 adds no message in either case.
        QCOMPARE(lists.messages->errorTexts().size(), unreadable ? 0 : 1);
    }

    // The latest products are asked once; a load that failed is asked again by the next.
    void latestProductsFailedLoadIsAskedAgain()
    {
        // One failure is prepared, shared with the route handler so that it is used up by the
        // first request.
        auto failures = std::make_shared<int>(1);
        m_backend->on("GET", QStringLiteral("/api/v1/products/latest"), [failures](const RecordedRequest &) {
            if (*failures > 0) {
                --*failures;
                return FakeResponse::json(Json{{"message", "down"}}, 500);
            }
            return FakeResponse::json(page(1, 2, {5, 6}));
        });
        ListsUnderTest lists(m_backend->baseUrl(), settingsPath());
        ProductController &p = *lists.products;
        QCoro::waitFor(p.getLProductList(false));
        // Both an unset and an empty list are accepted after a failure; what counts is that no
        // products show and that the next call asks again.
        QVERIFY(!p.lProductList || p.lProductList->empty());
        QCoro::waitFor(p.getLProductList(false));
        QCOMPARE(idsOf(p.lProductList), (QList<qint64>{5, 6}));
        QCoro::waitFor(p.getLProductList(false));
        // Three calls, two requests: the failed one and the one that worked. The third call finds
        // the list loaded and sends nothing.
        QCOMPARE(m_backend->countTo(QStringLiteral("/api/v1/products/latest")), 2);
    }

    // Page n carries the ids n * 10 and n * 10 + 1, so page 2 adds 20 and 21. The test goes
    // through three cases in turn: a new page, the same page again, and a forced reload of page 1.
    void repeatedPageSendsNothingAndReloadResets()
    {
        m_backend->on("GET", kNewArrival, [](const RecordedRequest &request) {
            const int offset = request.queryValue(QStringLiteral("offset")).toInt();
            return FakeResponse::json(page(offset, 30, {offset * 10, offset * 10 + 1}));
        });
        ListsUnderTest lists(m_backend->baseUrl(), settingsPath());
        ProductController &p = *lists.products;
        QCoro::waitFor(p.getLatestProductList(1));
        p.showBottomLoader();
        QCoro::waitFor(p.getLatestProductList(2));
        QCOMPARE(idsOf(p.latestProductList), (QList<qint64>{10, 11, 20, 21}));
        QCOMPARE(m_backend->countTo(kNewArrival), 2);

        p.showBottomLoader();
        // The spy is created after showBottomLoader(), so it counts just what the repeated call
        // emits. Although nothing is sent, one notification has to come, because a view would
        // otherwise keep drawing the bottom ring.
        QSignalSpy changed(&p, &ChangeNotifier::changed);
        QCoro::waitFor(p.getLatestProductList(2));
        QCOMPARE(m_backend->countTo(kNewArrival), 2);
        QVERIFY(!p.isLoading);
        QCOMPARE(changed.size(), 1);

        // The second argument forces a reload: page 1 is asked again although it is already
        // loaded, which makes the third request. The cursor falls back to page 1 and the list
        // shrinks from four products to two, so page 2 can be loaded anew.
        QCoro::waitFor(p.getLatestProductList(1, true));
        QCOMPARE(m_backend->countTo(kNewArrival), 3);
        QCOMPARE(p.latestPages().pages(), QList<int>{1});
        QCOMPARE(idsOf(p.latestProductList), (QList<qint64>{10, 11}));
        // The row holds page 1 only.
        QVERIFY(!row(ProductEndpoints::tabPrefix(ProductType::newArrival))->contains("\"id\":20"));
    }

    // With no stored row and a failed request there is nothing to show, so firstLoading stays
    // true, the list stays present but empty, and the user gets one message.
    void failedFirstLoadKeepsFirstLoading()
    {
        m_backend->onJson("GET", kNewArrival, Json{{"message", "down"}}, 500);
        ListsUnderTest lists(m_backend->baseUrl(), settingsPath());
        QCoro::waitFor(lists.products->getLatestProductList(1));
        QVERIFY(lists.products->firstLoading);
        QVERIFY(lists.products->latestProductList && lists.products->latestProductList->empty());
        QCOMPARE(lists.messages->errorTexts().size(), 1);
    }

    // A switch of tab while the earlier tab's answer is on its way: that answer keeps
    // its own row and shows nothing.
    void tabSwitchMidLoadShowsTheNewTab()
    {
        // The delay keeps the new arrivals on their way while the tab changes; best selling
        // answers at once and so overtakes them.
        m_backend->on("GET", kNewArrival, [](const RecordedRequest &) { return delayed(page(1, 2, {1, 2}), 300); });
        m_backend->onJson("GET", kBestSelling, page(1, 1, {7}));
        ListsUnderTest lists(m_backend->baseUrl(), settingsPath());
        ProductController &p = *lists.products;
        // A QCoro task starts running as soon as it is created, so the load is under way while the
        // test goes on. It is kept on the heap to be waited for and deleted later.
        auto *newArrivals = new QCoro::Task<void>(p.getLatestProductList(1));
        // Waits until the backend has the request. Switching earlier could mean the first load had
        // not been sent yet, and the test would no longer cover an answer on its way.
        QTRY_COMPARE(m_backend->countTo(kNewArrival), 1);
        p.changeTypeOfProduct(ProductType::bestSelling, QStringLiteral("Best selling"), 2);
        QCoro::waitFor(*newArrivals);
        delete newArrivals;
        // The load started by the switch is not waited for here, so firstLoading turning false is
        // the sign that its answer has arrived.
        QTRY_VERIFY(!p.firstLoading);
        QCOMPARE(idsOf(p.latestProductList), (QList<qint64>{7}));
        QCOMPARE(p.productTypeIndex, 2);
        // The late answer is still stored under its own tab, although that tab is no longer shown.
        // The row is polled for, since this check comes without waiting for the write itself.
        QTRY_VERIFY(row(ProductEndpoints::tabPrefix(ProductType::newArrival)).has_value());
        QVERIFY(row(ProductEndpoints::tabPrefix(ProductType::bestSelling)).has_value());
        // Repeated now that the late answer is known to be stored: its arrival must not have put
        // products 1 and 2 over product 7.
        QCOMPARE(idsOf(p.latestProductList), (QList<qint64>{7}));
    }

    // Featured pages 2 and 3 after page 1 with a row present: pages in order, the row
    // still page 1.
    void featuredPagesAfterCachedFirstPage()
    {
        // The stored page holds product 1 and the server's page 1 holds product 10, so the two
        // sources can be told apart in the final list.
        putRow(ProductEndpoints::featuredPrefix(), page(1, 30, {1}));
        m_backend->on("GET", kFeatured, [](const RecordedRequest &request) {
            const int offset = request.queryValue(QStringLiteral("offset")).toInt();
            return FakeResponse::json(page(offset, 30, {offset * 10}));
        });
        ListsUnderTest lists(m_backend->baseUrl(), settingsPath());
        ProductController &p = *lists.products;
        QCoro::waitFor(p.getFeaturedProductList(QStringLiteral("1")));
        QCoro::waitFor(p.getFeaturedProductList(QStringLiteral("2")));
        QCoro::waitFor(p.getFeaturedProductList(QStringLiteral("3")));
        // Product 1 is gone: the network's page 1 replaced the stored one before pages 2 and 3
        // were added, and the stored copy did not count as a page of its own.
        QCOMPARE(idsOf(p.featuredProductList), (QList<qint64>{10, 20, 30}));
        QCOMPARE(p.featuredPages().adopted(), 3);
        // The row now holds the server's page 1 in place of the one put in at the start. Pages 2
        // and 3 are added to the list in memory but not to the row, so a later start begins with
        // one page.
        QVERIFY(row(ProductEndpoints::featuredPrefix())->contains("\"id\":10"));
        QVERIFY(!row(ProductEndpoints::featuredPrefix())->contains("\"id\":20"));
    }

    // A second page has nothing to join while page 1 is missing, so the model stays unset, yet
    // listeners are told once that the call has ended.
    void discountedPageBeforeFirstIsDropped()
    {
        m_backend->onJson("GET", kDiscounted, page(2, 20, {11}));
        ListsUnderTest lists(m_backend->baseUrl(), settingsPath());
        QSignalSpy changed(lists.products.get(), &ChangeNotifier::changed);
        QCoro::waitFor(lists.products->getDiscountedProductList(2));
        QVERIFY(!lists.products->discountedProductModel);
        QCOMPARE(changed.size(), 1);

        m_backend->onJson("GET", kDiscounted, Json{{"message", "down"}}, 500);
        QCoro::waitFor(lists.products->getDiscountedProductList(1));
        // The failed page 1 adds no notification, so the count stays at 1 from the earlier call;
        // the failure is reported through the message instead.
        QCOMPARE(changed.size(), 1);
        QCOMPARE(lists.messages->errorTexts().size(), 1);
    }

    // The products may be missing as a JSON null or as the text "null", and both have to be
    // handled alike.
    void mostSearchedNullProductsChangeNothing_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("null") << QByteArray(R"({"total_size":1,"limit":"10","offset":"1","products":null})");
        QTest::newRow("text null") << QByteArray(R"({"total_size":1,"limit":"10","offset":"1","products":"null"})");
    }

    // Page 1 loads product 5, then page 2 comes without products. The held list must be neither
    // cleared nor extended, and one notification still goes out so that a view can stop waiting.
    void mostSearchedNullProductsChangeNothing()
    {
        QFETCH(QByteArray, body);
        m_backend->onJson("GET", kMostSearching, page(1, 1, {5}));
        ListsUnderTest lists(m_backend->baseUrl(), settingsPath());
        QCoro::waitFor(lists.products->getMostSearchingProduct(1));
        QCOMPARE(idsOf(lists.products->mostSearchingProductModel), (QList<qint64>{5}));
        // Sent as text with a JSON content type, so the body reaches the reader exactly as the
        // data row spells it.
        m_backend->on("GET", kMostSearching, [body](const RecordedRequest &) { return FakeResponse::text(body, 200, "application/json"); });
        QSignalSpy changed(lists.products.get(), &ChangeNotifier::changed);
        QCoro::waitFor(lists.products->getMostSearchingProduct(2));
        QCOMPARE(idsOf(lists.products->mostSearchingProductModel), (QList<qint64>{5}));
        QCOMPARE(changed.size(), 1);
    }

    // One product the reader rejects: the list shown stays whole and nothing is stored.
    void rejectedAnswerChangesNothing()
    {
        m_backend->onJson("GET", kNewArrival, page(1, 2, {1, 2}));
        ListsUnderTest lists(m_backend->baseUrl(), settingsPath());
        ProductController &p = *lists.products;
        QCoro::waitFor(p.getLatestProductList(1));
        Json bad = page(1, 2, {3, 4});
        // Just the second product is broken, by a number where the name should be text. Product 3
        // before it is fine, so a reader that kept what it had read so far would show it and fail
        // the comparison below.
        bad["products"][1]["name"] = 5;
        m_backend->onJson("GET", kNewArrival, bad);
        QCoro::waitFor(p.getLatestProductList(1, true));
        QCOMPARE(idsOf(p.latestProductList), (QList<qint64>{1, 2}));
        // The stored row still has product 2, so a body that was rejected never replaced the last
        // good one.
        QVERIFY(row(ProductEndpoints::tabPrefix(ProductType::newArrival))->contains("\"id\":2"));

        m_backend->on("GET", QStringLiteral("/api/v1/categories/products/*"), [](const RecordedRequest &) {
            // The same rule for a list that arrives as a bare array: the price of product 9 is not
            // a number, so product 8 is not shown either and the list stays empty.
            Json list = products({8, 9});
            list[1]["unit_price"] = "cheap";
            return FakeResponse::json(list);
        });
        QCoro::waitFor(p.initBrandOrCategoryProductList(false, QStringLiteral("3")));
        QVERIFY(p.brandOrCategoryProductList.empty());
    }

    // The category asked for first answers last: only the second one shows, once.
    void categoryLoadsOutOfOrder()
    {
        // Category 1 is slow and has three products, category 2 answers at once with two, so the
        // answers come in the reverse order of the requests.
        m_backend->on("GET", QStringLiteral("/api/v1/categories/products/*"), [](const RecordedRequest &request) {
            if (request.path.endsWith(QLatin1String("/1")))
                return delayed(products({1, 2, 3}), 300);
            return FakeResponse::json(products({4, 5}));
        });
        ListsUnderTest lists(m_backend->baseUrl(), settingsPath());
        ProductController &p = *lists.products;
        auto *first = new QCoro::Task<void>(p.initBrandOrCategoryProductList(false, QStringLiteral("1")));
        // Makes sure the request for category 1 has gone out before category 2 is asked; the order
        // of the requests is what decides which answer counts.
        QTRY_COMPARE(m_backend->requests().size(), 1);
        QCoro::waitFor(p.initBrandOrCategoryProductList(false, QStringLiteral("2")));
        QCOMPARE(idsOf(p.brandOrCategoryProductList), (QList<qint64>{4, 5}));
        QCoro::waitFor(*first);
        delete first;
        // Checked again after the late answer is in. Had it been taken, the list would be {1, 2,
        // 3}, or would hold both categories.
        QCOMPARE(idsOf(p.brandOrCategoryProductList), (QList<qint64>{4, 5}));
    }

    // The rows pin the value of the flag once a load has finished: false for no product or one,
    // true for two.
    void brandOrCategoryLoadingFlag_data()
    {
        QTest::addColumn<QList<int>>("ids");
        QTest::addColumn<bool>("loading");
        QTest::newRow("empty") << QList<int>{} << false;
        QTest::newRow("one") << QList<int>{1} << false;
        QTest::newRow("two") << QList<int>{1, 2} << true;
    }

    // The flag is an optional, so the comparison also requires that the load has set it. The
    // length check shows that the products are held whichever value the flag has.
    void brandOrCategoryLoadingFlag()
    {
        QFETCH(QList<int>, ids);
        QFETCH(bool, loading);
        Json list = Json::array();
        for (int id : ids)
            list.push_back(product(id));
        m_backend->onJson("GET", QStringLiteral("/api/v1/brands/products/*"), list);
        ListsUnderTest lists(m_backend->baseUrl(), settingsPath());
        QCoro::waitFor(lists.products->initBrandOrCategoryProductList(true, QStringLiteral("4")));
        QCOMPARE(lists.products->brandOrCategoryLoading, std::optional<bool>(loading));
        QCOMPARE(int(lists.products->brandOrCategoryProductList.size()), int(ids.size()));
    }

    // Effective prices 50, 20 (id 9), 20 (id 4) and a 100 % discount (id 6, as 0).
    void sortByEffectivePrice()
    {
        // Percent takes a share and flat takes an amount: 40 less 50 % is 20, 25 less 5 is 20, and
        // 80 less 100 % is 0. Sorting by unit_price alone would put product 4 before product 9 by
        // value, so the tie between them depends on the discounts being applied.
        Json list = Json::array({product(1, 50), product(9, 40, 50, "percent"), product(4, 25, 5, "flat"),
                                 product(6, 80, 100, "percent")});
        m_backend->onJson("GET", QStringLiteral("/api/v1/categories/products/*"), list);
        ListsUnderTest lists(m_backend->baseUrl(), settingsPath());
        ProductController &p = *lists.products;
        QCoro::waitFor(p.initBrandOrCategoryProductList(false, QStringLiteral("5")));
        QVERIFY(!p.categoryProductSort);
        p.sortBrandOrCategoryProducts(CategoryProductSort::priceLowToHigh);
        // Products 4 and 9 both cost 20. Here 4 comes first although the server sent 9 first, and
        // high to low gives the exact reverse. A stable sort by price alone would give {6, 9, 4,
        // 1} and fail.
        QCOMPARE(idsOf(p.brandOrCategoryProductList), (QList<qint64>{6, 4, 9, 1}));
        p.sortBrandOrCategoryProducts(CategoryProductSort::priceHighToLow);
        QCOMPARE(idsOf(p.brandOrCategoryProductList), (QList<qint64>{1, 9, 4, 6}));
        QCOMPARE(p.categoryProductSort, std::optional<CategoryProductSort>(CategoryProductSort::priceHighToLow));
        // A new load drops the sort and shows the server's order.
        QCoro::waitFor(p.initBrandOrCategoryProductList(false, QStringLiteral("5")));
        QVERIFY(!p.categoryProductSort);
        QCOMPARE(idsOf(p.brandOrCategoryProductList), (QList<qint64>{1, 9, 4, 6}));
    }

    // Home categories answered "{}": the blocks stay and the row stores "{}"; a later
    // start with that row still loads the blocks from the network.
    void homeCategoriesEmptyObject()
    {
        Json blocks = Json::array({{{"id", 1}, {"name", "Electronics"}, {"products", products({1, 2})}}});
        m_backend->onJson("GET", kHomeCategories, blocks);
        {
            ListsUnderTest lists(m_backend->baseUrl(), settingsPath());
            ProductController &p = *lists.products;
            QCoro::waitFor(p.getHomeCategoryProductList(false));
            QCOMPARE(int(p.homeCategoryProductList.size()), 1);
            // Held blocks and no reload: nothing is asked.
            QCoro::waitFor(p.getHomeCategoryProductList(false));
            QCOMPARE(m_backend->countTo(kHomeCategories), 1);
            m_backend->onJson("GET", kHomeCategories, Json::object());
            // The reload is sent although a block is held. The object has no blocks in it, so the
            // held one stays on screen, while the row takes over the body as it came.
            QCoro::waitFor(p.getHomeCategoryProductList(true));
            QCOMPARE(int(p.homeCategoryProductList.size()), 1);
            QCOMPARE(*row(ProductEndpoints::homeCategories()), QByteArray("{}"));
        }
        m_backend->onJson("GET", kHomeCategories, blocks);
        ListsUnderTest lists(m_backend->baseUrl(), settingsPath());
        // New controllers hold no blocks and the stored {} gives none, so a call without reload
        // has to go to the network. If that row counted as a loaded list, the home page would stay
        // without its blocks.
        QCoro::waitFor(lists.products->getHomeCategoryProductList(false));
        QCOMPARE(int(lists.products->homeCategoryProductList.size()), 1);
        QCOMPARE(idsOf(lists.products->homeCategoryProductList[0].products), (QList<qint64>{1, 2}));
    }

    // The first answer has no order count, which reads as 0 and does not make the product fail.
    // The second answer is an empty array, meaning no product, and must leave the one already held
    // in place.
    void mostDemandedEmptyArrayKeepsTheProduct()
    {
        m_backend->onJson("GET", kMostDemanded,
                          Json{{"id", 1}, {"product_id", 112}, {"slug", "shirt"}, {"review_count", 3}});
        ListsUnderTest lists(m_backend->baseUrl(), settingsPath());
        ProductController &p = *lists.products;
        QCoro::waitFor(p.getMostDemandedProduct());
        QCOMPARE(p.mostDemandedProductModel->productId, std::optional<qint64>(112));
        QCOMPARE(p.mostDemandedProductModel->orderCount, qint64(0));
        // Removes what the first load stored. The product that remains can then come only from the
        // controller's memory, and a row found at the end could come only from the empty answer,
        // which must not be stored.
        resetDatabaseForTests();
        TestEnv::wipeUserData();
        m_backend->onJson("GET", kMostDemanded, Json::array());
        QCoro::waitFor(p.getMostDemandedProduct());
        QCOMPARE(p.mostDemandedProductModel->productId, std::optional<qint64>(112));
        QVERIFY(!row(ProductEndpoints::mostDemanded()));
    }

    void dealOfTheDayWithoutDeal_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("list") << QByteArray("[]");
        QTest::newRow("no id") << QByteArray(R"({"message":"no deal"})");
    }

    // The deal behaves the other way round from the most demanded product: an answer without a
    // deal clears the one held, so an ended offer does not stay on screen. Both an empty list and
    // an object without an id count as no deal.
    void dealOfTheDayWithoutDeal()
    {
        QFETCH(QByteArray, body);
        m_backend->onJson("GET", kDeal, product(150));
        ListsUnderTest lists(m_backend->baseUrl(), settingsPath());
        ProductController &p = *lists.products;
        QCoro::waitFor(p.getRecommendedProduct());
        QCOMPARE(p.recommendedProduct->id, std::optional<qint64>(150));
        // Clears what the first deal left stored, so that no old row can bring it back and the
        // last check is about the second answer alone.
        resetDatabaseForTests();
        TestEnv::wipeUserData();
        m_backend->on("GET", kDeal, [body](const RecordedRequest &) { return FakeResponse::text(body, 200, "application/json"); });
        QSignalSpy changed(&p, &ChangeNotifier::changed);
        QCoro::waitFor(p.getRecommendedProduct());
        QVERIFY(!p.recommendedProduct);
        // Clearing the deal has to notify once, or a view would go on showing product 150.
        QCOMPARE(changed.size(), 1);
        QVERIFY(!row(ProductEndpoints::dealOfTheDay()));
    }

    // The stored list shown first stays when the request fails.
    void justForYouFailedRefreshKeepsTheList()
    {
        putRow(ProductEndpoints::justForYou(), products({1, 2}));
        m_backend->onJson("GET", QStringLiteral("/api/v1/products/just-for-you"), Json{{"message", "down"}}, 500);
        ListsUnderTest lists(m_backend->baseUrl(), settingsPath());
        QList<QList<qint64>> seen;
        connect(lists.products.get(), &ChangeNotifier::changed, this,
                [&] { seen << idsOf(lists.products->justForYouProductList); });
        QCoro::waitFor(lists.products->getJustForYouProduct());
        // The whole sequence is compared: one notification for the stored list and one after the
        // failed request, both with products 1 and 2. A list emptied in between, even for a
        // moment, would show up here.
        QCOMPARE(seen, (QList<QList<qint64>>{{1, 2}, {1, 2}}));
        // With a stored list on screen the failed refresh stays quiet, unlike a failed first load
        // without a row, which shows a message.
        QVERIFY(lists.messages->errorTexts().isEmpty());
    }

    // The tile's count is sent as the text "14" and the child's as the number 4, so one answer
    // covers both forms.
    void findWhatYouNeedCountsAsNumberOrDigits()
    {
        Json tile = {{"id", 1}, {"name", "Electronics"}, {"home_status", 1}, {"product_count", "14"}};
        tile["childes"] = Json::array({{{"id", 11}, {"name", "Phones"}, {"sub_category_product_count", 4}}});
        m_backend->onJson("GET", QStringLiteral("/api/v1/categories/find-what-you-need"),
                          Json{{"find_what_you_need", Json::array({tile})}});
        ListsUnderTest lists(m_backend->baseUrl(), settingsPath());
        QCoro::waitFor(lists.products->findWhatYouNeed());
        QVERIFY(lists.products->findWhatYouNeedModel);
        const FindWhatYouNeed &read = lists.products->findWhatYouNeedModel->findWhatYouNeed->front();
        QCOMPARE(read.productCount, qint64(14));
        QCOMPARE(read.childes->front().name, std::optional<QString>(QStringLiteral("Phones")));

        // The second answer lacks the tile's count. The model has to keep showing 14 from the
        // first answer and must not fall back to 0.
        tile.erase("product_count");
        m_backend->onJson("GET", QStringLiteral("/api/v1/categories/find-what-you-need"),
                          Json{{"find_what_you_need", Json::array({tile})}});
        QCoro::waitFor(lists.products->findWhatYouNeed());
        QCOMPARE(lists.products->findWhatYouNeedModel->findWhatYouNeed->front().productCount, qint64(14));
    }

    // The clearance search's body, byte for byte, with an Arabic search text.
    void clearanceSearchBody()
    {
        ListsUnderTest lists(m_backend->baseUrl(), settingsPath());
        ProductClearanceSearchArgs args;
        // The category ids are a piece of JSON held as text, and they travel that way: the body
        // has "category":"[3,7]" as a string, not as an array.
        args.query.categoryIds = QStringLiteral("[3,7]");
        QCoro::waitFor(lists.products->getClearanceSearchProduct(2, QStringLiteral("حذاء رياضي"), args));
        // A null search text goes out as an empty string, and without a category set the body has
        // the text [].
        QCoro::waitFor(lists.products->getClearanceSearchProduct(1, QString()));
        const QList<RecordedRequest> sent = m_backend->requestsTo(kFilter);
        QCOMPARE(sent.size(), 2);
        QCOMPARE(sent[0].method, QByteArray("POST"));
        // Compared as bytes, so the order of the keys counts and so does each type: the limit and
        // the guest id are text, the offset is a number, and the sort and price limits that are
        // not set are null. The Arabic text does not travel as typed but in an encoded, plain
        // ASCII form.
        QCOMPARE(sent[0].body,
                 QByteArray(R"({"search":"2K3YsNin2KEg2LHZitin2LbZig==","category":"[3,7]","brand":"[]",)"
                            R"("product_authors":"[]","publishing_houses":"[]","sort_by":null,"price_min":null,)"
                            R"("price_max":null,"limit":"20","offset":2,"guest_id":"1","product_type":"all",)"
                            R"("offer_type":"clearance_sale"})"));
        QVERIFY(sent[1].body.startsWith(R"({"search":"","category":"[]")"));
    }

    // Page 2 of a search answers before its page 1: it joins nothing; page 1 then shows.
    void clearanceFirstPageAfterSecond()
    {
        m_backend->on("POST", kFilter, [](const RecordedRequest &request) {
            // This search is a POST, so the page number is read from the JSON body and not from
            // the query. Page 1 is held back by 300 ms and any other page answers at once.
            const int offset = request.json().value("offset", 0);
            if (offset == 1)
                return delayed(page(1, 40, {1, 2}), 300);
            return FakeResponse::json(page(offset, 40, {offset * 10}));
        });
        ListsUnderTest lists(m_backend->baseUrl(), settingsPath());
        ProductController &p = *lists.products;
        auto *first = new QCoro::Task<ApiResponse>(p.getClearanceSearchProduct(1, QStringLiteral("shoe")));
        // Page 2 is asked only after the backend has page 1, so that the first page is truly on
        // its way when the second answers.
        QTRY_COMPARE(m_backend->countTo(kFilter), 1);
        ProductClearanceSearchArgs paging;
        // Set for the page 2 requests and left at its default for page 1; both attempts at page 2
        // use the same arguments, so only the state of the list differs between them.
        paging.fromPaginantion = true;
        QCoro::waitFor(p.getClearanceSearchProduct(2, QStringLiteral("shoe"), paging));
        // Page 2 has answered by now but the model is still unset: product 20 must not be shown as
        // if it were the start of the results.
        QVERIFY(!p.clearanceSearchProductModel);
        QCoro::waitFor(*first);
        delete first;
        QCOMPARE(idsOf(p.clearanceSearchProductModel), (QList<qint64>{1, 2}));
        // The loading state ends with page 1, even though the answer to page 2 came and was
        // dropped in the meantime.
        QVERIFY(!p.clearanceSearchLoading);
        // A later page now joins it.
        QCoro::waitFor(p.getClearanceSearchProduct(2, QStringLiteral("shoe"), paging));
        QCOMPARE(idsOf(p.clearanceSearchProductModel), (QList<qint64>{1, 2, 20}));
    }

    // The related products of the product opened last, whatever answers last.
    void relatedOfAnEarlierProductIsDropped()
    {
        // Product 1 has the slow answer, so it arrives after that of product 2, which was opened
        // later.
        m_backend->on("GET", QStringLiteral("/api/v1/products/related-products/*"), [](const RecordedRequest &request) {
            if (request.path.endsWith(QLatin1String("/1")))
                return delayed(products({11, 12}), 300);
            return FakeResponse::json(products({21}));
        });
        ListsUnderTest lists(m_backend->baseUrl(), settingsPath());
        ProductController &p = *lists.products;
        auto *first = new QCoro::Task<void>(p.initRelatedProductList(QStringLiteral("1")));
        QTRY_COMPARE(m_backend->requests().size(), 1);
        // Clears the list as leaving a product would, but the request already sent goes on. Its
        // answer therefore has to be recognised as outdated when it arrives.
        p.removePrevRelatedProduct();
        QVERIFY(!p.relatedProductList);
        QCoro::waitFor(p.initRelatedProductList(QStringLiteral("2")));
        // The late answer must be in before the final check, or the test would pass without having
        // met the case it is about.
        QCoro::waitFor(*first);
        delete first;
        QCOMPARE(idsOf(p.relatedProductList), (QList<qint64>{21}));
    }

    // Shop A's first page answers after shop B's: B stays, and A's later pages join nothing.
    void earlierShopAnswersLate()
    {
        // The ids name both shop and page: shop 1 gives 100 plus the page and shop 2 gives 200
        // plus the page, so 202 is page 2 of shop 2.
        m_backend->on("GET", QStringLiteral("/api/v1/seller/*"), [](const RecordedRequest &request) {
            const int offset = request.queryValue(QStringLiteral("offset")).toInt();
            if (request.path.startsWith(QLatin1String("/api/v1/seller/1/")))
                return delayed(page(offset, 30, {100 + offset}), 300);
            return FakeResponse::json(page(offset, 30, {200 + offset}));
        });
        ListsUnderTest lists(m_backend->baseUrl(), settingsPath());
        SellerProductController &s = *lists.sellers;
        auto *shopA = new QCoro::Task<ApiResponse>(s.getSellerProductList(QStringLiteral("1"), 1));
        QTRY_COMPARE(m_backend->requests().size(), 1);
        QCoro::waitFor(s.getSellerProductList(QStringLiteral("2"), 1));
        // Page 2 of shop 1 is asked while shop 2 is the one shown. Its answer, product 102, must
        // not be added to the other shop's list, and neither must the late product 101.
        QCoro::waitFor(s.getSellerProductList(QStringLiteral("1"), 2));
        QCoro::waitFor(*shopA);
        delete shopA;
        QCOMPARE(idsOf(s.sellerProductModel), (QList<qint64>{201}));
        // The dropped answers of shop 1 must not have disturbed the paging of shop 2: its page 2
        // still follows its page 1.
        QCoro::waitFor(s.getSellerProductList(QStringLiteral("2"), 2));
        QCOMPARE(idsOf(s.sellerProductModel), (QList<qint64>{201, 202}));
        // The offset of the held model moves on to the last page added, and the text "2" in the
        // answer is read as a number.
        QCOMPARE(s.sellerProductModel->offset, qint64(2));
    }

    // A shop search for "T&C +1 #x" reaches the backend whole, its keys in order.
    void shopSearchArrivesWhole()
    {
        ListsUnderTest lists(m_backend->baseUrl(), settingsPath());
        SellerProductQuery query;
        // Each sign here has a meaning in an address: & starts a new key, + may be read as a space
        // and # begins the fragment. Without escaping, the search would arrive cut short or
        // changed.
        query.search = QStringLiteral("T&C +1 #x");
        query.brandIds = QStringLiteral("[4]");
        QCoro::waitFor(lists.sellers->getSellerProductList(QStringLiteral("7"), 1, query));
        const RecordedRequest sent = m_backend->requests().first();
        QCOMPARE(sent.queryValue(QStringLiteral("search")), QStringLiteral("T&C +1 #x"));
        QCOMPARE(sent.queryValue(QStringLiteral("brand_ids")), QStringLiteral("[4]"));
        // The order of the keys can be seen only in the raw query, so it is split at each & and
        // the part before the first = is kept.
        QStringList keys;
        for (const QString &part : sent.rawQuery.split(QLatin1Char('&')))
            keys << part.section(QLatin1Char('='), 0, 0);
        QCOMPARE(keys, (QStringList{"guest_id", "limit", "offset", "search", "category", "brand_ids", "product_id",
                                    "product_authors", "publishing_houses", "product_type"}));
        // A seller id that is no number sends nothing.
        QCoro::waitFor(lists.sellers->getSellerProductList(QStringLiteral("7/../x"), 1));
        QCOMPARE(m_backend->requests().size(), 1);
    }

    void moreFromTheShopAndSellerWiseLists()
    {
        ListsUnderTest lists(m_backend->baseUrl(), settingsPath());
        SellerProductController &s = *lists.sellers;
        // These calls are answered by the wildcard route from init(), a page with product 1.
        QCoro::waitFor(s.getSellerMoreProductList(QStringLiteral("7"), QStringLiteral("42")));
        QCOMPARE(idsOf(s.sellerMoreProductModel), (QList<qint64>{1}));
        QCoro::waitFor(s.getSellerWiseBestSellingProductList(QStringLiteral("7")));
        QCoro::waitFor(s.getSellerWiseFeaturedProductList(QStringLiteral("7")));
        QCoro::waitFor(s.getSellerWiseRecommandedProductList(QStringLiteral("7")));
        // Clearing drops the shop's featured and recommended lists but keeps its best-selling one,
        // so a caller cannot count on all of them being empty afterwards.
        s.clearSellerProducts();
        QVERIFY(!s.sellerWiseFeaturedProductModel);
        QVERIFY(!s.sellerWiseRecommendedProductModel);
        QVERIFY(s.sellerWiseBestSellingProductModel);

        // A page 2 while no page 1 is held changes nothing and still notifies.
        QSignalSpy changed(&s, &ChangeNotifier::changed);
        QCoro::waitFor(s.getSellerProductList(QStringLiteral("7"), 2));
        QVERIFY(!s.sellerProductModel);
        QCOMPARE(changed.size(), 1);
    }

    // First run inserts the row; the next shows it at once and replaces it with the
    // answer, without duplicates.
    void shopAgainCachedThenFetched()
    {
        // The review count is sent as text and the seller as a nested object, so reading an item
        // covers both.
        const auto item = [](int id) {
            return Json{{"id", id}, {"name", "P"}, {"unit_price", 12.5}, {"reviews_count", "3"},
                        {"seller",
                         {{"id", 1}, {"pos_status", 1}, {"minimum_order_amount", 0}, {"free_delivery_status", 0},
                          {"free_delivery_over_amount", 100}}}};
        };
        m_backend->onJson("GET", kShopAgain, Json::array({item(1), item(2)}));
        {
            ListsUnderTest lists(m_backend->baseUrl(), settingsPath());
            QCoro::waitFor(lists.sellers->getShopAgainFromRecentStore());
            QCOMPARE(lists.sellers->shopAgainFromRecentStoreList.size(), size_t(2));
            QCoro::waitFor(lists.sellers->getShopAgainFromRecentStore());
            // A second call within the same run replaces the list: the size stays 2 and does not
            // grow to 4.
            QCOMPARE(lists.sellers->shopAgainFromRecentStoreList.size(), size_t(2));
        }
        QVERIFY(row(SellerProductEndpoints::shopAgain));
        // Different content from the stored row, one item instead of two, so the size alone tells
        // which of the two is being shown.
        m_backend->on("GET", kShopAgain, [item](const RecordedRequest &) {
            return delayed(Json::array({item(3)}), 300);
        });
        ListsUnderTest lists(m_backend->baseUrl(), settingsPath());
        QList<size_t> seen;
        connect(lists.sellers.get(), &ChangeNotifier::changed, this,
                [&] { seen << lists.sellers->shopAgainFromRecentStoreList.size(); });
        QCoro::waitFor(lists.sellers->getShopAgainFromRecentStore());
        // Exactly two notifications: two items from the row, then one from the answer. A size of 3
        // would mean the answer had been added to the stored items.
        QCOMPARE(seen, (QList<size_t>{2, 1}));
        QCOMPARE(lists.sellers->shopAgainFromRecentStoreList.front().unitPrice, 12.5_money);
    }

private:
};

// The test class is declared in this source file, so its moc file has to be included here, after
// the class, for the slots and the meta-object to be defined.
QORVEL_TEST_MAIN(TestProductLists)
#include "tst_product_lists.moc"
