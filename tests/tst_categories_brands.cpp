/*
 * Drives the category and brand controllers against a fake HTTP backend and the test database, and
 * checks what they show, send, store and announce. The JSON builders make bodies that go either
 * into a cache row or into a backend handler; a controller then loads them, and small readers
 * reduce its lists to ids or names for comparison. The database is the state that outlives a
 * client within one test, so a second client can start on what the first one stored. Rows and
 * handlers have to be in place before the load that uses them, and each load is a coroutine that
 * must be waited for before its result is checked.
 */
#include "data/local/cache_response.h"
#include "controller_fixture.h"
#include "features/brand/controllers/brand_controller.h"
#include "features/brand/domain/repositories/brand_repository.h"
#include "features/category/controllers/category_controller.h"
#include "features/category/domain/repositories/category_repository.h"
#include "features/category/domain/services/category_service.h"
#include "helper/json_full.h"
#include "recording_navigation.h"
#include "test_env.h"

#include <QCoro/QCoroTask>
#include <QSignalSpy>

namespace {

const QString kCategories = QStringLiteral("/api/v1/categories");
const QString kBrands = QStringLiteral("/api/v1/brands");
// Cache rows are looked up by path plus query, so this string serves both as the row key and as
// the expected request.
const QString kTreeRow = QStringLiteral("/api/v1/categories?guest_id=1");
// Leaves out the paging part: the first page is requested with "&limit=24&offset=1" added, yet its
// row is kept under this shorter key.
const QString kBrandRow = QStringLiteral("/api/v1/brands?guest_id=1");

// Sub-category ids are built from the parent's, so category 3 with two subs holds 300 and 301.
// With withChildes false the "childes" key is absent altogether, which is a different case from
// the empty array that subs = 0 gives.
Json category(int id, int subs = 0, bool withChildes = true)
{
    Json c = {{"id", id}, {"name", "Category " + std::to_string(id)}, {"slug", "c"}, {"icon", "c.png"},
              {"parent_id", 0}, {"position", 0}, {"created_at", nullptr}, {"updated_at", nullptr}};
    if (withChildes) {
        c["childes"] = Json::array();
        for (int s = 0; s < subs; ++s)
            c["childes"].push_back({{"id", id * 100 + s}, {"name", "Sub"}, {"childes", Json::array()}});
    }
    c["icon_full_url"] = {{"key", "c.png"}, {"path", "https://sample.qorvel.invalid/c.png"}, {"status", 200}};
    return c;
}

// Gives every category two sub-categories, so 0 and 1 are the valid sub positions in the tick
// tests.
Json tree(std::initializer_list<int> ids)
{
    Json list = Json::array();
    for (int id : ids)
        list.push_back(category(id, 2));
    return list;
}

Json brand(int id, const std::string &name)
{
    return {{"id", id}, {"name", name}, {"image", "b.png"}, {"status", 1}, {"created_at", nullptr},
            {"updated_at", nullptr}, {"brand_products_count", 3}, {"image_full_url", nullptr}};
}

// Ids run from first to first + count - 1, and count 0 gives an empty "brands" array. The total is
// independent of count, so a page can claim more brands than it carries, as page 1 of 30 with 24
// records does.
Json brandPage(int offset, int total, int first, int count)
{
    Json page = {{"total_size", total}, {"limit", 24}, {"offset", offset}, {"brands", Json::array()}};
    for (int id = first; id < first + count; ++id)
        page["brands"].push_back(brand(id, "Brand " + std::to_string(id)));
    return page;
}

// Seeds the cache as if an earlier run had stored the answer. It must return void because QVERIFY
// leaves with a bare return; on a failed insert the test is marked failed but the caller carries
// on.
void putRow(const QString &endPoint, const Json &body)
{
    CacheResponseCompanion companion;
    companion.endPoint = endPoint;
    companion.header = QStringLiteral("{}");
    companion.response = CacheText(QByteArray::fromStdString(body.dump()));
    QVERIFY(QCoro::waitFor(database().insertCacheResponse(companion)) > 0);
}

// The database keeps one row per end point.
int rowCount(const QString &endPoint)
{
    return QCoro::waitFor(database().getCacheResponseById(endPoint)) ? 1 : 0;
}

// Gives nullopt when the end point has no row. Callers that dereference the result directly rely
// on the row having been written before.
std::optional<JsonDocument> row(const QString &endPoint)
{
    const std::optional<CacheResponseData> data = QCoro::waitFor(database().getCacheResponseById(endPoint));
    if (!data)
        return std::nullopt;
    return JsonDocument::parse(data->response.toUtf8());
}

// A missing id turns into -1, so a record without one shows up as a mismatch in the comparison
// instead of being skipped.
QList<qint64> categoryIds(const std::vector<CategoryModel> &list)
{
    QList<qint64> ids;
    for (const CategoryModel &c : list)
        ids << c.id.value_or(-1);
    return ids;
}

QList<qint64> brandIds(const std::vector<std::shared_ptr<BrandModel>> &list)
{
    QList<qint64> ids;
    for (const auto &b : list)
        ids << b->id.value_or(-1);
    return ids;
}

// Keeps list order, which is what the sort checks compare; a missing name becomes an empty string.
QStringList brandNames(const std::vector<std::shared_ptr<BrandModel>> &list)
{
    QStringList names;
    for (const auto &b : list)
        names << b->name.value_or(QString());
    return names;
}

// Both features as the registry wires them, talking to `baseUrl`; a tick reset's
// follow-up loads go to the brand controller here.
struct CatalogueUnderTest : ClientUnderTest
{
    // The reset hooks given to this controller capture the enclosing object's address, so a
    // CatalogueUnderTest has to stay where it was built while they can still run.
    std::unique_ptr<CategoryController> categories;
    std::unique_ptr<BrandController> brands;
    // Seller ids passed to the shop hook, in call order, so a test can tell which of the two hooks
    // a reset used.
    QList<qint64> shopReloads;

    // The base class is built first because both repositories take its dio and both controllers
    // report through its messages. Sharing them means one backend log and one list of error texts
    // cover both features.
    CatalogueUnderTest(const QString &baseUrl, const QString &settingsPath) : ClientUnderTest(baseUrl, settingsPath)
    {
        brands = std::make_unique<BrandController>(std::make_shared<BrandRepository>(dio), messages);
        CategoryResetHooks hooks;
        // The hook cannot wait for the load itself, so it parks the task in pending. A later hook
        // call replaces the earlier task, so a test waits for one reset before it starts the next.
        hooks.reloadBrands = [this] { pending = brands->getBrandList(true); };
        hooks.reloadShopBrandsAndProducts = [this](qint64 sellerId) {
            shopReloads << sellerId;
            pending = brands->getSellerWiseBrandList(sellerId);
        };
        categories = std::make_unique<CategoryController>(
            std::make_shared<CategoryService>(std::make_shared<CategoryRepository>(dio)), messages, hooks);
    }
    // The follow-up load a reset started, so a test can wait for it.
    std::optional<QCoro::Task<void>> pending;
};

} // namespace

// Qt Test calls init() before and cleanup() after each of the other private slots, so the tests
// share no rows or handlers and can run alone or in a different order. The private base supplies
// m_backend and settingsPath().
class TestCategoriesBrands : public QObject, private ControllerFixture
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void records();
    void cachedTreeWithoutReloadSendsNothing();
    void cachedTreeWithReloadUpdatesTheRow();
    void failedFirstRunToastsAndWritesNoRow();
    void emptyTreeAsksAgain();
    void sellerWiseHasNoGuestIdAndNoRow();
    void resetFromTheTree();
    void resetFromAShop();
    void categoryTicks();
    void staleAnswersAreDropped();
    void unreadableAnswerKeepsTheList();
    void rowOfTheLanguageLeftIsNotShown();

    void brandPaging();
    void cachedBrandsAndAFailure();
    void reloadAndAFailureKeepsBoth();
    void sorts();
    void emptyLaterPage();
    void shopAnswerWithoutBrands();
    void shopBrandsThenFullListBack();
    void brandTicks();

private:
};

// A failed QVERIFY here makes Qt Test skip the test function, so no test goes on with a null or
// stopped backend.
void TestCategoriesBrands::init()
{
    resetDatabaseForTests();
    QVERIFY(startBackend());
}

// Runs after failed tests too, so rows left by a test that stopped halfway do not reach the next
// one.
void TestCategoriesBrands::cleanup()
{
    stopBackend();
    resetDatabaseForTests();
}

void TestCategoriesBrands::records()
{
    // One field of the wrong type, text where "position" needs a number, makes the whole record
    // unreadable rather than leaving that field unset.
    Json bad = category(1);
    bad["position"] = "first";
    QVERIFY(!readRecord<CategoryModel>(JsonDocument::parse(QByteArray::fromStdString(bad.dump()))->root()));

    const std::optional<CategoryModel> none =
        readRecord<CategoryModel>(JsonDocument::parse(QByteArray::fromStdString(category(2, 0, false).dump()))->root());
    // An absent "childes" key stays unset instead of becoming an empty list. The tick is local
    // state that the JSON does not carry, and it starts off.
    QVERIFY(none && !none->childes && !none->isChecked);
    QVERIFY(none->icon);

    Json page = brandPage(1, 1, 1, 1);
    // A total with a fraction is rejected rather than cut to 1, and the failure takes the whole
    // page with it.
    page["total_size"] = 1.5;
    QVERIFY(!readRecord<Brand>(JsonDocument::parse(QByteArray::fromStdString(page.dump()))->root()));
    // An unset brand list is left out of the JSON instead of being written as null.
    QCOMPARE(QString::fromStdString(Brand{3, 24, 1, std::nullopt}.toJson().dump()),
             QStringLiteral("{\"total_size\":3,\"limit\":24,\"offset\":1}"));
}

void TestCategoriesBrands::cachedTreeWithoutReloadSendsNothing()
{
    putRow(kTreeRow, tree({1, 2}));
    CatalogueUnderTest c(m_backend->baseUrl(), settingsPath());
    QSignalSpy changed(c.categories.get(), &ChangeNotifier::changed);
    QCoro::waitFor(c.categories->getCategoryList(false));
    QCOMPARE(categoryIds(c.categories->categoryList), (QList<qint64>{1, 2}));
    QCOMPARE(c.categories->categorySelectedIndex, std::optional<int>(0));
    // With a stored tree and no reload asked for, the row alone answers: no request goes out and
    // listeners hear one change.
    QCOMPARE(m_backend->requests().size(), 0);
    QCOMPARE(changed.size(), 1);
}

void TestCategoriesBrands::cachedTreeWithReloadUpdatesTheRow()
{
    putRow(kTreeRow, tree({1, 2}));
    m_backend->onJson("GET", kCategories, tree({3}));
    CatalogueUnderTest c(m_backend->baseUrl(), settingsPath());
    // Moves the selection off 0 first, so that the check after the load proves the index is set
    // back and did not just keep its starting value.
    c.categories->changeSelectedIndex(1);
    QCoro::waitFor(c.categories->getCategoryList(true));
    QCOMPARE(categoryIds(c.categories->categoryList), (QList<qint64>{3}));
    QCOMPARE(c.categories->categorySelectedIndex, std::optional<int>(0));
    const RecordedRequest sent = m_backend->requests().value(0);
    QCOMPARE(sent.path + QLatin1Char('?') + sent.rawQuery, kTreeRow);
    QCOMPARE(rowCount(kTreeRow), 1);
    // The stored tree had two categories and the answer has one, so a size of 1 shows that the row
    // was overwritten in place.
    QCOMPARE(row(kTreeRow)->root().size(), 1);
}

void TestCategoriesBrands::failedFirstRunToastsAndWritesNoRow()
{
    m_backend->onJson("GET", kCategories, Json{{"errors", {{{"code", "x"}, {"message", "Down"}}}}}, 500);
    CatalogueUnderTest c(m_backend->baseUrl(), settingsPath());
    QSignalSpy changed(c.categories.get(), &ChangeNotifier::changed);
    // With neither a row nor a usable answer the list stays empty, but listeners are still told
    // once, so a view waiting for the load gets its signal.
    QCoro::waitFor(c.categories->getCategoryList(false));
    QVERIFY(c.categories->categoryList.empty());
    QCOMPARE(c.messages->errorTexts().size(), 1);
    // An error body must not be stored, or the next start would find it as a cached tree.
    QCOMPARE(rowCount(kTreeRow), 0);
    QCOMPARE(changed.size(), 1);
}

// A start after a change of language finds the row the other language wrote: the tree
// comes from the backend in the new language instead of the row's.
void TestCategoriesBrands::rowOfTheLanguageLeftIsNotShown()
{
    m_backend->on("GET", kCategories, [](const RecordedRequest &request) {
        Json list = tree({1});
        // The name depends on the language header sent. The first client below sets none and still
        // expects Arabic, so the test relies on the client starting with "ar".
        list[0]["name"] = request.header("lang") == "ar" ? "الإلكترونيات" : "Electronics";
        return FakeResponse::json(list);
    });
    {
        // The inner scope ends this client before the next is built. What passes between them is
        // the stored data, as with a restart of the app.
        CatalogueUnderTest arabic(m_backend->baseUrl(), settingsPath());
        QCoro::waitFor(arabic.categories->getCategoryList(false));
        QCOMPARE(arabic.categories->categoryList.at(0).name, std::optional<QString>(QStringLiteral("الإلكترونيات")));
    }
    QCOMPARE(m_backend->countTo(kCategories), 1);

    CatalogueUnderTest english(m_backend->baseUrl(), settingsPath());
    // The language has to change before the first load, since that load decides whether the stored
    // row may be used.
    english.dio->updateHeader(std::nullopt, QStringLiteral("en"));
    QSignalSpy changed(english.categories.get(), &ChangeNotifier::changed);
    QCoro::waitFor(english.categories->getCategoryList(false));
    QCOMPARE(english.categories->categoryList.at(0).name, std::optional<QString>(QStringLiteral("Electronics")));
    // Never shown in Arabic on the way.
    QCOMPARE(changed.size(), 1);
    QCOMPARE(m_backend->countTo(kCategories), 2);
    // The row is the new language's now, and serves it.
    CatalogueUnderTest again(m_backend->baseUrl(), settingsPath());
    again.dio->updateHeader(std::nullopt, QStringLiteral("en"));
    QCoro::waitFor(again.categories->getCategoryList(false));
    QCOMPARE(again.categories->categoryList.at(0).name, std::optional<QString>(QStringLiteral("Electronics")));
    // Still two requests, one per language: this third client was served from the row the English
    // load wrote.
    QCOMPARE(m_backend->countTo(kCategories), 2);
}

void TestCategoriesBrands::emptyTreeAsksAgain()
{
    m_backend->onJson("GET", kCategories, Json::array());
    CatalogueUnderTest c(m_backend->baseUrl(), settingsPath());
    QCoro::waitFor(c.categories->getCategoryList(false));
    QVERIFY(c.categories->categoryList.empty());
    // The empty answer is stored all the same, so the row exists with a list of size 0.
    QCOMPARE(row(kTreeRow)->root().size(), 0);
    QCoro::waitFor(c.categories->getCategoryList(false));
    // Even with reload false the second call goes to the backend: an empty stored tree does not
    // count as something to show, unlike the filled one that sends nothing.
    QCOMPARE(m_backend->countTo(kCategories), 2);
}

void TestCategoriesBrands::sellerWiseHasNoGuestIdAndNoRow()
{
    m_backend->onJson("GET", kCategories, tree({5}));
    CatalogueUnderTest c(m_backend->baseUrl(), settingsPath());
    QCoro::waitFor(c.categories->getSellerWiseCategoryList(7));
    QCOMPARE(categoryIds(c.categories->categoryList), (QList<qint64>{5}));
    // The whole query is compared, so a guest_id added to the shop request would fail here.
    QCOMPARE(m_backend->requests().value(0).rawQuery, QStringLiteral("seller_id=7"));
    QCOMPARE(rowCount(kTreeRow), 0);
    // Checked under both possible keys, the full tree's and the shop's own, so a shop's categories
    // can neither replace the tree nor be cached separately.
    QCOMPARE(rowCount(kCategories + QStringLiteral("?seller_id=7")), 0);
}

void TestCategoriesBrands::resetFromTheTree()
{
    m_backend->onJson("GET", kCategories, tree({1, 2}));
    m_backend->onJson("GET", kBrands, brandPage(1, 1, 1, 1));
    CatalogueUnderTest c(m_backend->baseUrl(), settingsPath());
    QCoro::waitFor(c.categories->getCategoryList(false));
    // The argument is a position in the list, so this ticks category 2, the one read back as
    // categoryList[1] below.
    c.categories->checkedToggleCategory(1);
    // Drops the first load's request, so that the two counted below are the reset's own.
    m_backend->clearRequests();
    QCoro::waitFor(c.categories->resetChecked(0, false));
    // The hook has run by the time the reset finishes, but its brand load may still be under way;
    // it has to be waited for before the requests are counted.
    QVERIFY(c.pending);
    QCoro::waitFor(std::move(*c.pending));
    QVERIFY(!c.categories->categoryList[1].isChecked);
    // The index list is the caller's to clear.
    QCOMPARE(c.categories->checkedCategoryIndexes, std::vector<int>{1});
    const QList<RecordedRequest> sent = m_backend->requests();
    QCOMPARE(sent.size(), 2);
    // The order matters as well as the count: the category tree is asked for first, then the first
    // page of brands.
    QCOMPARE(sent[0].path + QLatin1Char('?') + sent[0].rawQuery, kTreeRow);
    QCOMPARE(sent[1].path + QLatin1Char('?') + sent[1].rawQuery, kBrandRow + QStringLiteral("&limit=24&offset=1"));
}

void TestCategoriesBrands::resetFromAShop()
{
    m_backend->onJson("GET", kCategories, tree({4}));
    // A shop's brand answer carries just the "brands" key, without total, limit or offset, and
    // still has to be readable.
    m_backend->onJson("GET", kBrands, Json{{"brands", Json::array({brand(9, "Nine")})}});
    CatalogueUnderTest c(m_backend->baseUrl(), settingsPath());
    // With the shop flag set, seller 7 goes into the category request and is handed on to the shop
    // hook, so both reloads stay within that shop.
    QCoro::waitFor(c.categories->resetChecked(7, true));
    QVERIFY(c.pending);
    QCoro::waitFor(std::move(*c.pending));
    QCOMPARE(c.shopReloads, QList<qint64>{7});
    QCOMPARE(brandIds(c.brands->brandList), QList<qint64>{9});
    const QList<RecordedRequest> sent = m_backend->requests();
    QCOMPARE(sent.size(), 2);
    QCOMPARE(sent[0].path + QLatin1Char('?') + sent[0].rawQuery, kCategories + QStringLiteral("?seller_id=7"));
    QCOMPARE(sent[1].path + QLatin1Char('?') + sent[1].rawQuery, kBrands + QStringLiteral("?seller_id=7"));
}

void TestCategoriesBrands::categoryTicks()
{
    m_backend->onJson("GET", kCategories, tree({1, 2, 3, 4}));
    CatalogueUnderTest c(m_backend->baseUrl(), settingsPath());
    QCoro::waitFor(c.categories->getCategoryList(false));
    c.categories->checkedToggleCategory(3);
    c.categories->checkedToggleCategory(1);
    // Indexes are kept in the order they were ticked, not sorted: 3 then 1. Ticking 3 again
    // removes it and leaves {1}.
    QCOMPARE(c.categories->checkedCategoryIndexes, (std::vector<int>{3, 1}));
    c.categories->checkedToggleCategory(3);
    QCOMPARE(c.categories->checkedCategoryIndexes, (std::vector<int>{1}));
    QVERIFY(!c.categories->categoryList[3].isChecked);

    // The arguments are the category's position and the sub-category's position. Ticking a
    // sub-category neither ticks its parent nor enters the parent in checkedCategoryIndexes.
    c.categories->checkedToggleSubCategory(2, 1);
    QVERIFY((*c.categories->categoryList[2].childes)[1].isChecked);
    QVERIFY(!(*c.categories->categoryList[2].childes)[0].isChecked);
    QVERIFY(!c.categories->categoryList[2].isChecked);
    QCOMPARE(c.categories->checkedCategoryIndexes, (std::vector<int>{1}));

    QSignalSpy changed(c.categories.get(), &ChangeNotifier::changed);
    // With four categories the last valid position is 3, so 4 is one past the end. This call and
    // the three after it are out of range and must change nothing and notify nobody.
    c.categories->checkedToggleCategory(4);
    c.categories->checkedToggleCategory(-1);
    c.categories->checkedToggleSubCategory(2, 5);
    c.categories->checkedToggleSubCategory(9, 0);
    QCOMPARE(changed.size(), 0);
    QCOMPARE(c.categories->checkedCategoryIndexes, (std::vector<int>{1}));
}

void TestCategoriesBrands::staleAnswersAreDropped()
{
    // A shop's categories answering after the reload made on leaving the shop.
    m_backend->on("GET", kCategories, [](const RecordedRequest &request) {
        if (request.queryValue(QStringLiteral("seller_id")) == QLatin1String("7")) {
            FakeResponse slow = FakeResponse::json(tree({70}));
            // The delay makes the older request finish last, which is the order this test needs.
            slow.delayMs = 300;
            return slow;
        }
        return FakeResponse::json(tree({1, 2}));
    });
    CatalogueUnderTest c(m_backend->baseUrl(), settingsPath());
    QCoro::Task<void> shop = c.categories->getSellerWiseCategoryList(7);
    // Waits until the shop request has reached the backend, so it is surely the first one sent
    // before the tree is asked for.
    QTRY_COMPARE(m_backend->requests().size(), 1);
    c.categories->emptyCategory();
    QCoro::waitFor(c.categories->getCategoryList(true));
    // The late answer has to have arrived before the check; otherwise the list would look right
    // simply because nothing had come in yet.
    QCoro::waitFor(std::move(shop));
    QCOMPARE(categoryIds(c.categories->categoryList), (QList<qint64>{1, 2}));

    // And the reverse: a slow tree answer after a shop was opened.
    m_backend->removeHandlers();
    m_backend->on("GET", kCategories, [](const RecordedRequest &request) {
        if (request.queryValue(QStringLiteral("seller_id")) == QLatin1String("7"))
            return FakeResponse::json(tree({70}));
        FakeResponse slow = FakeResponse::json(tree({1, 2, 3}));
        slow.delayMs = 300;
        return slow;
    });
    // The first half left two requests in the log. Without clearing them the wait for a count of 1
    // below could not succeed.
    m_backend->clearRequests();
    QCoro::Task<void> whole = c.categories->getCategoryList(true);
    QTRY_COMPARE(m_backend->requests().size(), 1);
    QCoro::waitFor(c.categories->getSellerWiseCategoryList(7));
    QCoro::waitFor(std::move(whole));
    // The newest request wins whichever kind it is, so the shop's category 70 stays although the
    // three-category tree arrives later.
    QCOMPARE(categoryIds(c.categories->categoryList), (QList<qint64>{70}));
}

void TestCategoriesBrands::unreadableAnswerKeepsTheList()
{
    m_backend->onJson("GET", kCategories, tree({1, 2}));
    CatalogueUnderTest c(m_backend->baseUrl(), settingsPath());
    QCoro::waitFor(c.categories->getCategoryList(false));
    Json broken = tree({3, 4});
    // One bad category spoils the whole answer: category 3 is well formed, but it is not shown
    // either.
    broken[1]["childes"] = "none";
    m_backend->removeHandlers();
    m_backend->onJson("GET", kCategories, broken);
    QCoro::waitFor(c.categories->getCategoryList(true));
    QCOMPARE(categoryIds(c.categories->categoryList), (QList<qint64>{1, 2}));
    QCOMPARE(row(kTreeRow)->root().size(), 2);
    // The shop load meets the same unreadable body and also leaves the shown list alone.
    QCoro::waitFor(c.categories->getSellerWiseCategoryList(7));
    QCOMPARE(categoryIds(c.categories->categoryList), (QList<qint64>{1, 2}));
    // An unreadable answer raises no error text, unlike the failed request with status 500.
    QVERIFY(c.messages->errorTexts().isEmpty());
}

void TestCategoriesBrands::brandPaging()
{
    m_backend->on("GET", kBrands, [](const RecordedRequest &request) {
        const int page = request.queryValue(QStringLiteral("offset")).toInt();
        const int first = (page - 1) * 24 + 1;
        // Serves 50 brands in pages of 24. Page 3 starts at 49 and holds 50 - 49 + 1 = 2; page 4
        // starts at 73, where the count comes to -22 and is clamped to 0.
        return FakeResponse::json(brandPage(page, 50, first, qBound(0, 50 - first + 1, 24)));
    });
    CatalogueUnderTest c(m_backend->baseUrl(), settingsPath());
    QCoro::waitFor(c.brands->getBrandList(false));
    QCOMPARE(c.brands->brandList.size(), size_t(24));
    QCoro::waitFor(c.brands->getBrandList(false, 2));
    // Later pages are appended, giving 24, 48 and then 50; the unsorted list has to grow along
    // with the shown one.
    QCOMPARE(c.brands->brandList.size(), size_t(48));
    QCoro::waitFor(c.brands->getBrandList(false, 3));
    QCOMPARE(c.brands->brandList.size(), size_t(50));
    QCOMPARE(c.brands->unsortedBrandList.size(), size_t(50));
    QCOMPARE(c.brands->brandModel->offset, std::optional<qint64>(3));
    QCoro::waitFor(c.brands->getBrandList(false, 4));
    QCOMPARE(c.brands->brandList.size(), size_t(50));
    // The empty page 4 does not move the offset, which stays at the last page that brought brands.
    QCOMPARE(c.brands->brandModel->offset, std::optional<qint64>(3));
    // Only page 1 is the row.
    QCOMPARE(row(kBrandRow)->root()["brands"].size(), 24);
    // A network page holds separate records in the two lists.
    QVERIFY(c.brands->brandList[0] != c.brands->unsortedBrandList[0]);
}

void TestCategoriesBrands::cachedBrandsAndAFailure()
{
    putRow(kBrandRow, brandPage(1, 2, 1, 2));
    m_backend->onJson("GET", kBrands, Json::object(), 500);
    CatalogueUnderTest c(m_backend->baseUrl(), settingsPath());
    QSignalSpy changed(c.brands.get(), &ChangeNotifier::changed);
    QCoro::waitFor(c.brands->getBrandList(false));
    QCOMPARE(brandIds(c.brands->brandList), (QList<qint64>{1, 2}));
    QCOMPARE(brandIds(c.brands->unsortedBrandList), (QList<qint64>{1, 2}));
    // Brands read from the row put the same object in both lists, whereas a network page makes
    // separate ones. A tick on this shown brand would therefore appear in the unsorted list too.
    QVERIFY(c.brands->brandList[0] == c.brands->unsortedBrandList[0]);
    QCOMPARE(changed.size(), 1); // the cached page; the failure is silent
    QVERIFY(c.messages->errorTexts().isEmpty());
}

// A reload that fails keeps the brands on show (here the stored first page): a failed
// reload never empties the list.
void TestCategoriesBrands::reloadAndAFailureKeepsBoth()
{
    putRow(kBrandRow, brandPage(1, 2, 1, 2));
    m_backend->onJson("GET", kBrands, Json::object(), 500);
    CatalogueUnderTest c(m_backend->baseUrl(), settingsPath());
    // Here the reload is asked for outright, and the stored page still has to survive the failure
    // in both lists.
    QCoro::waitFor(c.brands->getBrandList(true));
    QCOMPARE(brandIds(c.brands->brandList), (QList<qint64>{1, 2}));
    QCOMPARE(brandIds(c.brands->unsortedBrandList), (QList<qint64>{1, 2}));
}

void TestCategoriesBrands::sorts()
{
    m_backend->onJson("GET", kBrands,
                      Json{{"total_size", 3}, {"limit", 24}, {"offset", 1},
                           {"brands", Json::array({brand(1, "beta"), brand(2, "Alpha"), brand(3, "alpha2")})}});
    CatalogueUnderTest c(m_backend->baseUrl(), settingsPath());
    QCoro::waitFor(c.brands->getBrandList(false));
    c.brands->sortBrandLis(BrandController::alphabeticallyAz);
    QCOMPARE(brandNames(c.brands->brandList), (QStringList{"Alpha", "alpha2", "beta"}));
    QVERIFY(c.brands->azChecked && !c.brands->zaChecked && !c.brands->topBrandChecked);
    c.brands->sortBrandLis(BrandController::alphabeticallyZa);
    QCOMPARE(brandNames(c.brands->brandList), (QStringList{"beta", "alpha2", "Alpha"}));
    QVERIFY(!c.brands->azChecked && c.brands->zaChecked && !c.brands->topBrandChecked);
    // Returns to the order of arrival, which the earlier sorts had changed in the shown list.
    c.brands->sortBrandLis(BrandController::topBrand);
    QCOMPARE(brandNames(c.brands->brandList), (QStringList{"beta", "Alpha", "alpha2"}));
    QVERIFY(!c.brands->azChecked && !c.brands->zaChecked && c.brands->topBrandChecked);
    QSignalSpy changed(c.brands.get(), &ChangeNotifier::changed);
    // A value that matches none of the sorts leaves the flags as they were but still notifies
    // once.
    c.brands->sortBrandLis(7);
    QCOMPARE(changed.size(), 1);
    QVERIFY(c.brands->topBrandChecked);
}

void TestCategoriesBrands::emptyLaterPage()
{
    m_backend->on("GET", kBrands, [](const RecordedRequest &request) {
        if (request.queryValue(QStringLiteral("offset")) == QLatin1String("1"))
            return FakeResponse::json(brandPage(1, 30, 1, 24));
        // Page 2 claims a total of 30 yet brings no brands, so the loaded 24 and the offset of
        // page 1 must both remain.
        return FakeResponse::json(brandPage(2, 30, 1, 0));
    });
    CatalogueUnderTest c(m_backend->baseUrl(), settingsPath());
    QCoro::waitFor(c.brands->getBrandList(false));
    QCoro::waitFor(c.brands->getBrandList(false, 2));
    QCOMPARE(c.brands->brandList.size(), size_t(24));
    QCOMPARE(c.brands->brandModel->offset, std::optional<qint64>(1));
    QCOMPARE(c.brands->brandModel->totalSize, std::optional<qint64>(30));
}

void TestCategoriesBrands::shopAnswerWithoutBrands()
{
    m_backend->on("GET", kBrands, [](const RecordedRequest &request) {
        if (request.queryValue(QStringLiteral("seller_id")).isEmpty())
            return FakeResponse::json(brandPage(1, 3, 1, 3));
        return FakeResponse::json(Json::object());
    });
    CatalogueUnderTest c(m_backend->baseUrl(), settingsPath());
    QCoro::waitFor(c.brands->getBrandList(false));
    QCoro::waitFor(c.brands->getSellerWiseBrandList(7));
    // An answer without a "brands" key is not an error: the unsorted list is emptied while the
    // shown list keeps its three brands, so the two differ from here on.
    QVERIFY(c.brands->unsortedBrandList.empty());
    QCOMPARE(brandIds(c.brands->brandList), (QList<qint64>{1, 2, 3}));

    // A failed shop answer is reported and keeps both lists.
    m_backend->removeHandlers();
    m_backend->onJson("GET", kBrands, Json::object(), 500);
    QCoro::waitFor(c.brands->getSellerWiseBrandList(7));
    QCOMPARE(c.messages->errorTexts().size(), 1);
    QCOMPARE(brandIds(c.brands->brandList), (QList<qint64>{1, 2, 3}));
}

void TestCategoriesBrands::shopBrandsThenFullListBack()
{
    m_backend->on("GET", kBrands, [](const RecordedRequest &request) {
        if (request.queryValue(QStringLiteral("seller_id")).isEmpty())
            return FakeResponse::json(brandPage(1, 3, 1, 3));
        return FakeResponse::json(Json{{"brands", Json::array({brand(9, "Nine")})}});
    });
    CatalogueUnderTest c(m_backend->baseUrl(), settingsPath());
    QCoro::waitFor(c.brands->getBrandList(false));
    QCoro::waitFor(c.brands->getSellerWiseBrandList(7));
    QCOMPARE(brandIds(c.brands->brandList), QList<qint64>{9});
    // A full reload after a shop visit must replace the shop's single brand, not append to it, and
    // must refill both lists.
    QCoro::waitFor(c.brands->getBrandList(true));
    QCOMPARE(brandIds(c.brands->brandList), (QList<qint64>{1, 2, 3}));
    QCOMPARE(brandIds(c.brands->unsortedBrandList), (QList<qint64>{1, 2, 3}));
}

void TestCategoriesBrands::brandTicks()
{
    m_backend->onJson("GET", kBrands, brandPage(1, 3, 1, 3));
    CatalogueUnderTest c(m_backend->baseUrl(), settingsPath());
    QCoro::waitFor(c.brands->getBrandList(false));
    c.brands->checkedToggleBrand(2);
    // Positions in the shown list again, kept in tick order: {2, 0}, then {0} once 2 is ticked a
    // second time.
    c.brands->checkedToggleBrand(0);
    QCOMPARE(c.brands->checkedBrandIndexes, (std::vector<int>{2, 0}));
    c.brands->checkedToggleBrand(2);
    QCOMPARE(c.brands->checkedBrandIndexes, (std::vector<int>{0}));
    // The tick is on the shown list's record only.
    QVERIFY(c.brands->brandList[0]->isChecked);
    QVERIFY(!c.brands->unsortedBrandList[0]->isChecked);
    QSignalSpy changed(c.brands.get(), &ChangeNotifier::changed);
    // Three brands make 2 the last valid position, so both 3 and -1 are ignored without a
    // notification.
    c.brands->checkedToggleBrand(3);
    c.brands->checkedToggleBrand(-1);
    QCOMPARE(changed.size(), 0);
    QCOMPARE(c.brands->checkedBrandIndexes, (std::vector<int>{0}));
}

// The class has Q_OBJECT inside a .cpp file, so the generated .moc has to be included below it,
// where the class is already defined.
QORVEL_TEST_MAIN(TestCategoriesBrands)
#include "tst_categories_brands.moc"
