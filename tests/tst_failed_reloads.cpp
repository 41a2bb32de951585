// A failed reload keeps what a screen shows: every controller that loads into an open
// screen, loaded once, then asked again while the backend fails (an error status, an
// HTML error page, a page where JSON was expected) with no stored row to fall back on.
// What it held before stays, item for item.
#include "app_context.h"
#include "common/basewidget/navigator.h"
#include "data/local/cache_response.h"
#include "data/local/settings_store.h"
#include "features/address/controllers/address_controller.h"
#include "features/brand/controllers/brand_controller.h"
#include "features/category/controllers/category_controller.h"
#include "features/deal/controllers/featured_deal_controller.h"
#include "features/notification/controllers/notification_controller.h"
#include "features/product/controllers/product_controller.h"
#include "features/product/controllers/seller_product_controller.h"
#include "features/product_details/controllers/product_details_controller.h"
#include "features/review/controllers/review_controller.h"
#include "features/wishlist/controllers/wishlist_controller.h"
#include "helper/json_full.h"
#include "utill/app_constants.h"

#include "fake_backend.h"
#include "review_test_setup.h"
#include "sample_catalogue.h"
#include "screen_test_program.h"
#include "test_env.h"

#include <QCoro/QCoroTask>
#include <QFile>
#include <QTest>
#include <functional>

namespace {

using Ids = QList<qint64>;

// Keeps the order of the items and puts -1 where an id is missing, so the result has one entry per
// item. Comparing two results therefore notices a lost, added or reordered item, but not a changed
// name or price.
template<typename T>
Ids idsOf(const std::vector<T> &items)
{
    Ids ids;
    for (const T &item : items)
        ids << qint64(item.id.value_or(-1));
    return ids;
}

// A list that was not set and a list that is empty both give no ids, so a controller that dropped
// its list looks the same here as one that emptied it. Either way the comparison with a filled
// first load fails.
template<typename T>
Ids idsOf(const std::optional<std::vector<T>> &items)
{
    return items ? idsOf(*items) : Ids();
}

// For controllers that hold a whole page object instead of a bare list. Only the products of the
// page count; its total and offset are not compared.
Ids idsOf(const std::optional<ProductModel> &page)
{
    return page ? idsOf(page->products) : Ids();
}

// One controller's load into an open screen: where it asks, a good answer, the load
// itself and what it shows.
struct ReloadCase
{
    // Both the good answer and the later failing one are registered under this path, so the test
    // relies on the later registration taking over. It may end in a wildcard, as the product
    // details case does.
    QString path;
    Json answer;
    // When true, the test stores a login token before the first load, and the token stays in place
    // for the reload too.
    bool signedIn = false;
    // Called twice per run, once for the good load and once for the failing one, so each call has
    // to start a new task.
    std::function<QCoro::Task<void>()> load;
    // Reads the controller at the moment of the call and returns ids by value, so an earlier
    // result can be compared with a later one.
    std::function<Ids()> shown;
};

// Looks the controller up at each call. The table of cases is static and outlives the navigator of
// a single test, so its lambdas must not hold on to a controller pointer.
template<typename C>
C *c()
{
    return runController<C>();
}

// Turns a load that returns a value into the Task<void> that ReloadCase needs. The returned list
// is dropped because the test reads what the controller holds. The pointer is a parameter, so it
// is copied into the coroutine frame and stays usable after the calling lambda has returned.
QCoro::Task<void> loadAddresses(AddressController *book)
{
    const std::vector<AddressModel> list = co_await book->getAddressList();
    Q_UNUSED(list);
}

// Drops the response, whose failure is expected on the second call. The first argument must match
// the shop in the case's path, /api/v1/seller/3/products.
QCoro::Task<void> loadMoreFromShop(SellerProductController *sellers)
{
    const ApiResponse response = co_await sellers->getSellerMoreProductList(QStringLiteral("3"), QStringLiteral("7"));
    Q_UNUSED(response);
}

// Asks the same path as loadMoreFromShop but fills sellerProductModel instead of
// sellerMoreProductModel, so each of the two lists needs a case of its own.
QCoro::Task<void> loadShopProducts(SellerProductController *sellers)
{
    const ApiResponse response = co_await sellers->getSellerProductList(QStringLiteral("3"), 1);
    Q_UNUSED(response);
}

// Takes the first records of the sample list. The size is checked before each push, so products(0)
// is an empty array, and a count above the sample's size gives just what the sample has.
Json products(int count)
{
    Json list = Json::array();
    for (const Json &product : SampleCatalogue::products("list", QStringLiteral("en"))) {
        if (int(list.size()) == count)
            break;
        list.push_back(product);
    }
    return list;
}

// The total equals the count asked for: productPage(3) says 3 in total with a limit of 10, so the
// page reads as the complete list.
Json productPage(int count)
{
    return Json{{"total_size", count}, {"limit", 10}, {"offset", 1}, {"products", products(count)}};
}

// Needs at least one record in the details sample, as front() on an empty array is undefined. The
// same record supplies the answer and the id and slug of the request.
Json details()
{
    return SampleCatalogue::products("details", QStringLiteral("en")).front();
}

Json brand(int id)
{
    return {{"id", id}, {"name", "Brand " + std::to_string(id)}, {"image", "b.png"}, {"status", 1},
            {"brand_products_count", 3}, {"image_full_url", nullptr}};
}

Json category(int id)
{
    return {{"id", id}, {"name", "Category " + std::to_string(id)}, {"slug", "c"}, {"icon", "c.png"},
            {"parent_id", 0}, {"position", 0}, {"childes", Json::array()}};
}

Json address(int id)
{
    return {{"id", id}, {"contact_person_name", "Salma Haddad"}, {"address_type", "home"}, {"address", "Karrada"},
            {"city", "Baghdad"}, {"zip", "10001"}, {"phone", "+9647500000001"}, {"country", "Iraq"},
            {"is_billing", false}};
}

// The entry's own id and the product's id differ on purpose: wished(7) has id 507 and product_id
// 7. The wishlist case reads product_id, so it shows 7 and 8.
Json wished(int id)
{
    return {{"id", 500 + id}, {"product_id", id},
            {"product_full_info", {{"id", id}, {"name", "Product"}, {"slug", "p"}, {"unit_price", 10.0},
                                   {"discount", 0.0}, {"discount_type", "percent"}}}};
}

Json notification(int id)
{
    return {{"id", id}, {"title", "Title"}, {"description", "Body"}, {"notification_count", 1}, {"status", 1}};
}

// Built once, on first use. The key is both the name of the data row and the way the test finds
// its case again, so two cases must not share one. QMap walks its keys in sorted order, so the
// rows run alphabetically and not as written here. A new controller needs a path, a good answer
// that shows at least one item, a load and a way to read it back.
const QMap<QString, ReloadCase> &cases()
{
    static const QMap<QString, ReloadCase> all{
        {QStringLiteral("home tab list"),
         {QStringLiteral("/api/v1/products/new-arrival"), productPage(3), false,
          [] { return c<ProductController>()->getLatestProductList(1, true); },
          [] { return idsOf(c<ProductController>()->latestProductList); }}},
        {QStringLiteral("featured products"),
         {QStringLiteral("/api/v1/products/featured"), productPage(3), false,
          [] { return c<ProductController>()->getFeaturedProductList(QStringLiteral("1"), true); },
          [] { return idsOf(c<ProductController>()->featuredProductList); }}},
        {QStringLiteral("latest products"),
         {QStringLiteral("/api/v1/products/latest"), productPage(3), false,
          [] { return c<ProductController>()->getLProductList(true); },
          [] { return idsOf(c<ProductController>()->lProductList); }}},
        {QStringLiteral("just for you"),
         {QStringLiteral("/api/v1/products/just-for-you"), products(3), false,
          [] { return c<ProductController>()->getJustForYouProduct(); },
          [] { return idsOf(c<ProductController>()->justForYouProductList); }}},
        {QStringLiteral("a brand's products"),
         {QStringLiteral("/api/v1/brands/products/4"), products(3), false,
          [] { return c<ProductController>()->initBrandOrCategoryProductList(true, QStringLiteral("4")); },
          [] { return idsOf(c<ProductController>()->brandOrCategoryProductList); }}},
        {QStringLiteral("brands"),
         {QStringLiteral("/api/v1/brands"),
          Json{{"total_size", 2}, {"limit", 24}, {"offset", 1}, {"brands", Json::array({brand(1), brand(2)})}}, false,
          [] { return c<BrandController>()->getBrandList(true); },
          [] {
              // The list holds shared pointers, which idsOf does not accept, so the ids are
              // gathered by hand with the same -1 for a missing one.
              Ids ids;
              for (const std::shared_ptr<BrandModel> &brand : c<BrandController>()->brandList)
                  ids << qint64(brand->id.value_or(-1));
              return ids;
          }}},
        {QStringLiteral("featured deals"),
         {QStringLiteral("/api/v1/deals/featured"), products(2), false,
          [] { return c<FeaturedDealController>()->getFeaturedDealList(); },
          [] { return idsOf(c<FeaturedDealController>()->featuredDealProductList); }}},
        {QStringLiteral("categories"),
         {QStringLiteral("/api/v1/categories"), Json::array({category(1), category(2)}), false,
          [] { return c<CategoryController>()->getCategoryList(true); },
          [] { return idsOf(c<CategoryController>()->categoryList); }}},
        {QStringLiteral("addresses"),
         {QStringLiteral("/api/v1/customer/address/list"), Json::array({address(3), address(4)}), true,
          [] { return loadAddresses(c<AddressController>()); },
          [] { return idsOf(c<AddressController>()->addressList); }}},
        {QStringLiteral("wishlist"),
         {QStringLiteral("/api/v1/customer/wish-list"), Json::array({wished(7), wished(8)}), true,
          [] { return c<WishListController>()->getWishList(); },
          [] {
              // The list is optional: one that is not set yields no ids, as in idsOf. The product
              // id is taken, not the id of the wishlist entry.
              Ids ids;
              if (const auto &list = c<WishListController>()->wishList)
                  for (const WishlistModel &entry : *list)
                      ids << entry.product_id.value_or(-1);
              return ids;
          }}},
        {QStringLiteral("notifications"),
         {QStringLiteral("/api/v1/notifications"),
          Json{{"total_size", 2}, {"limit", 10}, {"offset", 1}, {"new_notification", 1},
               {"notification", Json::array({notification(5), notification(6)})}},
          true, [] { return c<NotificationController>()->getNotificationList(); },
          [] {
              const auto &page = c<NotificationController>()->notificationItemModel;
              return page ? idsOf(page->notification) : Ids();
          }}},
        {QStringLiteral("a product's reviews"),
         {QStringLiteral("/api/v1/products/reviews/301"), Json::array({reviewJson(3, 301, 5), reviewJson(4, 301, 2)}),
          false, [] { return c<ReviewController>()->getReviewList(301); },
          [] { return idsOf(c<ReviewController>()->reviewList); }}},
        {QStringLiteral("more from this shop"),
         {QStringLiteral("/api/v1/seller/3/products"), productPage(2), false,
          [] { return loadMoreFromShop(c<SellerProductController>()); },
          [] { return idsOf(c<SellerProductController>()->sellerMoreProductModel); }}},
        {QStringLiteral("a shop's products"),
         {QStringLiteral("/api/v1/seller/3/products"), productPage(2), false,
          [] { return loadShopProducts(c<SellerProductController>()); },
          [] { return idsOf(c<SellerProductController>()->sellerProductModel); }}},
        {QStringLiteral("a product's page"),
         {QStringLiteral("/api/v1/products/details/*"), details(), false,
          [] {
              // Id and slug come from the very record the backend answers with, so the request and
              // the answer speak of the same product whatever the sample holds. The wildcard in
              // the path accepts that request.
              const Json record = details();
              return c<ProductDetailsController>()->getProductDetails(
                  QString::number(record["id"].get<qint64>()), QString::fromStdString(record["slug"].get<std::string>()));
          },
          [] {
              // A single record is shown as a list of one id, so this case passes through the same
              // checks as the lists.
              const auto &record = c<ProductDetailsController>()->productDetailsModel;
              return record ? Ids{record->id.value_or(-1)} : Ids();
          }}},
    };
    return all;
}

// No stored row to fall back on: only what the controllers hold can stay.
void forgetStoredRows()
{
    // SQLite may still hold committed rows in the -wal file next to the database, so the main file
    // and both side files go. The empty suffix stands for the main file. Removing a file that does
    // not exist only returns false, which is ignored here.
    resetDatabaseForTests();
    const QString file = AppDatabase::defaultFilePath();
    for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(file + suffix);
}

} // namespace

// Qt Test runs init() and cleanup() around every data row, so each case starts with a new
// navigator and signed out, while the one backend serves the whole run. Answers registered by an
// earlier row are not taken back here, which is why each test registers its own before it loads.
class TestFailedReloads : public QObject
{
    Q_OBJECT

    FakeBackend m_backend;
    // Owned by this class: made in init() and deleted in cleanup().
    Navigator *m_nav = nullptr;

private Q_SLOTS:
    // The backend has to run before the program is started with it. A failure here makes Qt Test
    // skip the tests, and the text in error says why.
    void initTestCase()
    {
        QVERIFY(m_backend.start());
        QString error;
        QVERIFY2(ScreenTestProgram::start(m_backend, &error), qPrintable(error));
    }

    // Cases with signedIn set leave a token in the settings store. Removing it here keeps the next
    // case from loading as a signed-in customer.
    void init()
    {
        m_nav = ScreenTestProgram::freshNavigator(m_backend);
        sl.get<SettingsStore>()->remove(QString::fromLatin1(AppConstants::userLoginToken));
    }

    // Runs after a failed test as well. The pointer is cleared so that a second delete would do
    // nothing.
    void cleanup()
    {
        delete m_nav;
        m_nav = nullptr;
        navigatorKey.reset();
    }

    // Crosses every case with every failure, giving rows such as "brands, 500". The last failure
    // carries status 200, so a controller that looks at the status alone would take the HTML page
    // for a good answer.
    void aFailedReloadKeepsWhatIsShown_data()
    {
        QTest::addColumn<QString>("load");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("contentType");
        const QList<std::tuple<const char *, int, QByteArray, QByteArray>> failures{
            {"500", 500, QByteArray(R"({"message":"Server error"})"), QByteArray("application/json")},
            {"502 page", 502, QByteArray("<html><body>Bad gateway</body></html>"), QByteArray("text/html")},
            {"200 page", 200, QByteArray("<html><body>Maintenance</body></html>"), QByteArray("text/html")},
        };
        for (auto it = cases().cbegin(); it != cases().cend(); ++it) {
            for (const auto &[kind, status, body, type] : failures)
                QTest::addRow("%s, %s", qPrintable(it.key()), kind) << it.key() << status << body << type;
        }
    }

    void aFailedReloadKeepsWhatIsShown()
    {
        QFETCH(QString, load);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, contentType);
        // On a const QMap, operator[] returns a copy, and binding it to a const reference keeps
        // that copy alive until the test ends.
        const ReloadCase &row = cases()[load];
        if (row.signedIn)
            sl.get<SettingsStore>()->setString(QString::fromLatin1(AppConstants::userLoginToken), QStringLiteral("tok-1"));

        m_backend.onJson("GET", row.path, row.answer);
        QCoro::waitFor(row.load());
        // This copy of the ids is the yardstick. Without the check that it holds something, a load
        // that shows nothing would pass, as empty equals empty.
        const Ids shown = row.shown();
        QVERIFY2(!shown.isEmpty(), "the first load shows nothing");

        // The first load may have stored its answer. With the rows gone before the second load, a
        // list that stays can only come from the controller.
        forgetStoredRows();
        // The handler is called later, during the reload, so it captures body, status and content
        // type by value.
        m_backend.on("GET", row.path,
                     [=](const RecordedRequest &) { return FakeResponse::text(body, status, contentType); });
        const qsizetype asked = m_backend.requests().size();
        QCoro::waitFor(row.load());
        // Proves that the reload really asked the backend. A controller that skipped the request
        // because it already held data would otherwise pass.
        QVERIFY(m_backend.requests().size() > asked);
        QCOMPARE(row.shown(), shown);
    }

    // The products of one brand stay while the same brand loads again (a category
    // chosen again in the category page); another brand starts from nothing.
    void aBrandsProductsFollowTheBrand()
    {
        ProductController *list = c<ProductController>();
        m_backend.onJson("GET", QStringLiteral("/api/v1/brands/products/4"), products(3));
        QCoro::waitFor(list->initBrandOrCategoryProductList(true, QStringLiteral("4")));
        QCOMPARE(list->brandOrCategoryProductList.size(), size_t(3));

        m_backend.onJson("GET", QStringLiteral("/api/v1/brands/products/4"), Json{{"message", "down"}}, 500);
        // A QCoro task starts running at the call and goes on to its first suspension. The size
        // check on the next line therefore sees the list while the reload is still waiting for its
        // answer.
        QCoro::Task<void> again = list->initBrandOrCategoryProductList(true, QStringLiteral("4"));
        QCOMPARE(list->brandOrCategoryProductList.size(), size_t(3));
        // A task can be moved but not copied, hence std::move.
        QCoro::waitFor(std::move(again));
        QCOMPARE(list->brandOrCategoryProductList.size(), size_t(3));

        m_backend.onJson("GET", QStringLiteral("/api/v1/brands/products/5"), products(1));
        QCoro::Task<void> other = list->initBrandOrCategoryProductList(true, QStringLiteral("5"));
        // The list has to be empty before the answer arrives, or the products of brand 4 would
        // stand under brand 5 while it loads.
        QVERIFY(list->brandOrCategoryProductList.empty());
        QCoro::waitFor(std::move(other));
        QCOMPARE(list->brandOrCategoryProductList.size(), size_t(1));
    }

    // The home tab list goes on from the pages it kept: the next page is the one after
    // them, and it joins the list.
    void aKeptTabListPagesOn()
    {
        ProductController *list = c<ProductController>();
        const QString path = QStringLiteral("/api/v1/products/new-arrival");
        // Answers with two products for whatever page is asked, so the list size tells how many
        // pages have joined: 4 after two pages, 6 after three.
        m_backend.on("GET", path, [](const RecordedRequest &request) {
            const int offset = request.queryValue(QStringLiteral("offset")).toInt();
            return FakeResponse::json(SampleCatalogue::productPage(QStringLiteral("en"), offset, 2));
        });
        QCoro::waitFor(list->getLatestProductList(1, true));
        QCoro::waitFor(list->getLatestProductList(2));
        QCOMPARE(list->latestProductList->size(), size_t(4));
        QCOMPARE(list->latestPages().adopted(), 2);

        forgetStoredRows();
        m_backend.onJson("GET", path, Json{{"message", "down"}}, 500);
        // Reloads from page 1 and fails. Both pages stay, the count of adopted pages remains 2
        // instead of falling back to 1, and the pages are not marked as failed.
        QCoro::waitFor(list->getLatestProductList(1, true));
        QCOMPARE(list->latestProductList->size(), size_t(4));
        QCOMPARE(list->latestPages().adopted(), 2);
        QVERIFY(!list->latestPages().failed());

        m_backend.on("GET", path, [](const RecordedRequest &request) {
            const int offset = request.queryValue(QStringLiteral("offset")).toInt();
            return FakeResponse::json(SampleCatalogue::productPage(QStringLiteral("en"), offset, 2));
        });
        QCoro::waitFor(list->getLatestProductList(3));
        // Checks the offset that was sent, not only the size: a list that asked for page 1 or 2
        // again could also grow to 6.
        QCOMPARE(m_backend.requestsTo(path).last().queryValue(QStringLiteral("offset")), QStringLiteral("3"));
        QCOMPARE(list->latestProductList->size(), size_t(6));
        QCOMPARE(list->latestPages().adopted(), 3);
    }
};

// A class with Q_OBJECT declared in a .cpp file needs its .moc file included in that same file,
// after the class.
QORVEL_TEST_MAIN(TestFailedReloads)
#include "tst_failed_reloads.moc"
