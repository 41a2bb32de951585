/*
 * Runs the banner controller with its real service and repository against a fake backend, and
 * checks how banners are parsed, sorted, cached and opened. A load test first seeds the cached row
 * or the backend answer, then builds the client, awaits getBannerList and reads the controller's
 * lists, its change signals and the stored row. The redirect tests skip loading: they fill
 * category, brand and seller lists by hand, call clickBannerRedirect and read what the recording
 * navigator noted. Banners are told apart by the number in their title, which the builder writes
 * and the title helpers read back.
 */
#include "cache_rows.h"
#include "controller_fixture.h"
#include "features/banner/controllers/banner_controller.h"
#include "features/banner/domain/repositories/banner_repository.h"
#include "features/banner/domain/services/banner_service.h"
#include "features/brand/controllers/brand_controller.h"
#include "features/category/controllers/category_controller.h"
#include "features/product/product_routes.h"
#include "features/product_details/product_details_routes.h"
#include "features/shop/controllers/shop_controller.h"
#include "features/shop/shop_routes.h"
#include "helper/json_full.h"
#include "recording_navigation.h"
#include "test_env.h"

#include <QCoro/QCoroTask>
#include <QSignalSpy>

namespace {

// Serves both as the request path the backend answers and as the key of the cached row, so a test
// can seed one and answer the other.
const QString kBanners = QStringLiteral("/api/v1/banners");

// Builds an element with every field filled or explicitly null, so a test can spoil a single field
// and know that this field caused the result. The id also goes into the title, the product id and
// the slug: id 1 gives "Title 1", 501 and "product-1".
Json banner(int id, const std::string &kind, const std::string &type = "product", int resourceId = 0)
{
    return {{"id", id}, {"photo", "b.png"}, {"banner_type", kind}, {"published", 1},
            {"created_at", nullptr}, {"updated_at", nullptr}, {"url", "https://x"},
            {"resource_type", type}, {"resource_id", resourceId}, {"title", "Title " + std::to_string(id)},
            {"sub_title", nullptr}, {"button_text", "Shop now"}, {"background_color", "#AA3344"},
            {"product", {{"id", 500 + id}, {"name", "Product"}, {"slug", "product-" + std::to_string(id)}}},
            {"photo_full_url", {{"key", "b.png"}, {"path", "https://sample.qorvel.invalid/b.png"}, {"status", 200}}}};
}

std::optional<qint64> titleId(const std::optional<BannerModel> &banner)
{
    if (!banner || !banner->title)
        return std::nullopt;
    // Takes everything after the first space, so "Title 4" gives 4. A title without a number gives
    // 0, not nullopt.
    return banner->title->section(QLatin1Char(' '), 1).toLongLong();
}

// An absent list and an empty one both give an empty result, so a test that cares about the
// difference has to check the optional itself. A banner without a title shows up as -1 and still
// counts.
QList<qint64> titleIds(const std::optional<std::vector<BannerModel>> &list)
{
    QList<qint64> ids;
    for (const BannerModel &b : list.value_or(std::vector<BannerModel>()))
        ids << titleId(b).value_or(-1);
    return ids;
}

// The shop pages a banner opens, looked up in the shop controller's list of all sellers
// as the banner module does.
std::function<std::optional<TopSellerProductArgs>(qint64)> shopPages(const ShopController &shops)
{
    // Holds the controller by reference and reads the seller list when called, not when created,
    // so the controller must outlive the returned function. A list that isn't loaded gives
    // nullopt, the same as no page to open.
    return [&shops](qint64 sellerId) -> std::optional<TopSellerProductArgs> {
        if (!shops.allSellerModel || !shops.allSellerModel->sellers)
            return std::nullopt;
        return TopSellerProductArgs::ofListedSeller(*shops.allSellerModel->sellers, sellerId);
    };
}

// The result points into the controllers' own lists and copies none of them, so the controllers
// must stay alive while it is used.
BannerRedirectLists listsOf(const CategoryController &categories, const BrandController &brands,
                            const ShopController &shops)
{
    return {&categories.categoryList, &brands.brandList, shopPages(shops)};
}

// The base is built first, so dio and messages are ready when the body wires up the controller.
// The navigator is shared with the controller, which lets a test read the recorded calls after a
// redirect.
struct BannersUnderTest : ClientUnderTest
{
    std::shared_ptr<RecordingNavigator> routes = std::make_shared<RecordingNavigator>();
    std::unique_ptr<BannerController> controller;

    BannersUnderTest(const QString &baseUrl, const QString &settingsPath) : ClientUnderTest(baseUrl, settingsPath)
    {
        controller = std::make_unique<BannerController>(
            std::make_shared<BannerService>(std::make_shared<BannerRepository>(dio)), messages, routes);
    }
};

} // namespace

// Qt Test runs init and cleanup around every slot below, and again for each row that
// redirects_data supplies to redirects. The order of the slots therefore doesn't matter.
class TestBanner : public QObject, private ControllerFixture
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void records();
    void sortsByExactKind();
    void emptyArrayKeepsSlots();
    void cachedStartThenFailure();
    void unreadableCachedRowIsRefreshed();
    void unreadableElementIsSkipped();
    void answerThatIsNoListChangesNothing();
    void slowOlderLoadChangesNothing();
    void redirects_data();
    void redirects();
    void shopRedirectCarriesTheShop();

private:
};

void TestBanner::init()
{
    // Tests compare exact row counts and contents, so a row left by an earlier test would change
    // their results.
    resetDatabaseForTests();
    QVERIFY(startBackend());
}

void TestBanner::cleanup()
{
    stopBackend();
    resetDatabaseForTests();
}

// Missing or null fields are accepted and stay unset, while a field of the wrong type rejects the
// whole record.
void TestBanner::records()
{
    const std::optional<BannerModel> full = readRecord<BannerModel>(JsonValue(banner(1, "Main Banner")));
    QVERIFY(full);
    QCOMPARE(full->resourceType, std::optional<QString>(QStringLiteral("product")));
    QCOMPARE(full->backgroundColor, std::optional<QString>(QStringLiteral("#AA3344")));
    QVERIFY(full->product && full->product->id == 501);
    QVERIFY(!full->subTitle);

    Json textId = banner(2, "Main Banner");
    // The text "7" is not converted to a number, so the record is refused even though its other
    // fields are good.
    textId["resource_id"] = "7";
    QVERIFY(!readRecord<BannerModel>(JsonValue(textId)));
    Json dropped = banner(3, "Main Banner");
    dropped["published"] = "yes";
    QVERIFY(!readRecord<BannerModel>(JsonValue(dropped)));
    const std::optional<BannerModel> empty = readRecord<BannerModel>(JsonValue(Json::object()));
    QVERIFY(empty && !empty->product && !empty->photoFullUrl);
}

// The kind must match to the letter: banner 2, "main banner", stays out of the main list, which
// ends up as 1 and 4.
void TestBanner::sortsByExactKind()
{
    Json list = Json::array({banner(1, "Main Banner"), banner(2, "main banner"), banner(3, "Footer Banner"),
                             banner(4, "Main Banner"), banner(5, "Sidebar Banner"), banner(6, "Sidebar Banner"),
                             banner(7, "Promo Banner Left"), banner(8, "Something Else"), banner(9, "Footer Banner")});
    // Has no kind at all, so it belongs to no list or slot, yet it must not stop the others from
    // loading.
    list.push_back({{"id", 10}, {"title", "no kind"}});
    m_backend->onJson("GET", kBanners, list);
    BannersUnderTest b(m_backend->baseUrl(), settingsPath());
    QSignalSpy changed(b.controller.get(), &ChangeNotifier::changed);
    QCoro::waitFor(b.controller->getBannerList());

    QCOMPARE(titleIds(b.controller->mainBannerList), (QList<qint64>{1, 4}));
    QCOMPARE(titleIds(b.controller->footerBannerList), (QList<qint64>{3, 9}));
    // Banners 5 and 6 share this single slot, and the later one in the answer wins.
    QCOMPARE(titleId(b.controller->sidebarBanner), std::optional<qint64>(6));
    QCOMPARE(titleId(b.controller->promoBannerLeft), std::optional<qint64>(7));
    QVERIFY(!b.controller->mainSectionBanner);
    QCOMPARE(b.controller->currentIndex, std::optional<int>(0));
    QVERIFY(!b.controller->footerBannerIndex);
    QCOMPARE(changed.size(), 1);

    const RecordedRequest sent = m_backend->requests().value(0);
    QCOMPARE(sent.path, kBanners);
    QVERIFY(sent.rawQuery.isEmpty());
    QCOMPARE(CacheRows::count(kBanners), 1);
    // The row keeps the answer as it came: all ten elements, including those that were sorted
    // nowhere.
    QCOMPARE(CacheRows::body(kBanners)->root().size(), 10);
}

// The cached row fills the lists and slots before the empty answer arrives. That answer empties
// the two lists, but a single slot keeps its cached banner because no element replaces it.
void TestBanner::emptyArrayKeepsSlots()
{
    CacheRows::put(kBanners, Json::array({banner(1, "Main Banner"), banner(2, "Top Side Banner")}));
    m_backend->onJson("GET", kBanners, Json::array());
    BannersUnderTest b(m_backend->baseUrl(), settingsPath());
    // Starts away from 0, so the later check proves that the load reset the index.
    b.controller->setCurrentIndex(3);
    QCoro::waitFor(b.controller->getBannerList());
    // Checks that the list is set as well as empty, which titleIds could not tell from a list
    // never loaded.
    QVERIFY(b.controller->mainBannerList && b.controller->mainBannerList->empty());
    QVERIFY(b.controller->footerBannerList && b.controller->footerBannerList->empty());
    QCOMPARE(titleId(b.controller->topSideBanner), std::optional<qint64>(2));
    QCOMPARE(b.controller->currentIndex, std::optional<int>(0));
    QCOMPARE(CacheRows::body(kBanners)->root().size(), 0);
}

void TestBanner::cachedStartThenFailure()
{
    CacheRows::put(kBanners, Json::array({banner(1, "Main Banner"), banner(2, "Footer Banner")}));
    m_backend->onJson("GET", kBanners, Json{{"errors", {{{"code", "x"}, {"message", "Down"}}}}}, 500);
    BannersUnderTest b(m_backend->baseUrl(), settingsPath());
    QSignalSpy changed(b.controller.get(), &ChangeNotifier::changed);
    QCoro::waitFor(b.controller->getBannerList());
    QCOMPARE(titleIds(b.controller->mainBannerList), (QList<qint64>{1}));
    QCOMPARE(titleIds(b.controller->footerBannerList), (QList<qint64>{2}));
    // The index stays unset when there is just a cached start and a failed request; a good answer
    // sets it to 0, as in sortsByExactKind.
    QVERIFY(!b.controller->currentIndex);
    QCOMPARE(b.messages->errorTexts().size(), 1);
    QCOMPARE(changed.size(), 1);
}

void TestBanner::unreadableCachedRowIsRefreshed()
{
    // An object where a list is expected: the row can't be used, but it must neither block the
    // request nor remain beside the new row.
    CacheRows::put(kBanners, Json{{"not", "a list"}});
    m_backend->onJson("GET", kBanners, Json::array({banner(4, "Main Banner")}));
    BannersUnderTest b(m_backend->baseUrl(), settingsPath());
    QCoro::waitFor(b.controller->getBannerList());
    QCOMPARE(titleIds(b.controller->mainBannerList), (QList<qint64>{4}));
    QCOMPARE(m_backend->countTo(kBanners), 1);
    QCOMPARE(CacheRows::count(kBanners), 1);
    QVERIFY(CacheRows::body(kBanners)->root().isArray());
}

// A bad element costs only itself. Banner 2 drops out for its text resource_id and the main list
// is still 1 and 4; banner 3 drops out for its numeric title and leaves its slot unset.
void TestBanner::unreadableElementIsSkipped()
{
    Json bad = banner(2, "Main Banner");
    bad["resource_id"] = "12";
    Json badSlot = banner(3, "Promo Banner Bottom");
    badSlot["title"] = 5;
    m_backend->onJson("GET", kBanners, Json::array({banner(1, "Main Banner"), bad, badSlot, banner(4, "Main Banner")}));
    BannersUnderTest b(m_backend->baseUrl(), settingsPath());
    QCoro::waitFor(b.controller->getBannerList());
    QCOMPARE(titleIds(b.controller->mainBannerList), (QList<qint64>{1, 4}));
    QVERIFY(!b.controller->promoBannerBottom);
}

void TestBanner::answerThatIsNoListChangesNothing()
{
    CacheRows::put(kBanners, Json::array({banner(1, "Main Banner")}));
    // The list is wrapped in an object, so the successful answer is still not a list. The banners
    // from the cached row stay, and the row keeps its one element.
    m_backend->onJson("GET", kBanners, Json{{"banners", Json::array()}});
    BannersUnderTest b(m_backend->baseUrl(), settingsPath());
    QSignalSpy changed(b.controller.get(), &ChangeNotifier::changed);
    QCoro::waitFor(b.controller->getBannerList());
    QCOMPARE(titleIds(b.controller->mainBannerList), (QList<qint64>{1}));
    QCOMPARE(changed.size(), 1);
    QCOMPARE(CacheRows::body(kBanners)->root().size(), 1);
}

// Two loads overlap and the earlier one's answer comes last: the later one's banners
// stay, and the late answer brings no redraw and no row.
void TestBanner::slowOlderLoadChangesNothing()
{
    // Shared with the handler, which the backend keeps, so the counter lives as long as either
    // side needs it.
    auto asked = std::make_shared<int>(0);
    m_backend->on("GET", kBanners, [asked](const RecordedRequest &) {
        // Counts before comparing: the first request gets banners 1 and 3 after 300 ms, the second
        // gets 2 and 4 at once.
        const bool first = ++*asked == 1;
        FakeResponse response =
            FakeResponse::json(Json::array({banner(first ? 1 : 2, "Main Banner"), banner(first ? 3 : 4, "Promo Banner Left")}));
        response.delayMs = first ? 300 : 0;
        return response;
    });
    BannersUnderTest b(m_backend->baseUrl(), settingsPath());
    // A QCoro task starts running when it is created, so the first load is under way before
    // anything awaits it.
    auto *older = new QCoro::Task<void>(b.controller->getBannerList());
    // Spins the event loop until the backend has seen the first request. Without this the second
    // load could arrive first and receive the slow answer.
    QTRY_COMPARE(*asked, 1);
    QCoro::waitFor(b.controller->getBannerList());
    QCOMPARE(titleIds(b.controller->mainBannerList), QList<qint64>{2});
    // Created after the newer load has finished, so it counts only signals caused by the late
    // answer.
    QSignalSpy changed(b.controller.get(), &ChangeNotifier::changed);
    // Waits until the late answer has been handled; otherwise the checks below could pass before
    // it had arrived.
    QCoro::waitFor(std::move(*older));
    delete older;
    QCOMPARE(titleIds(b.controller->mainBannerList), QList<qint64>{2});
    QCOMPARE(titleId(b.controller->promoBannerLeft), std::optional<qint64>(4));
    QCOMPARE(changed.size(), 0);
    QCOMPARE(CacheRows::body(kBanners)->root().at(0)["id"].toInt64(), std::optional<qint64>(2));
}

// An empty route means that nothing may be opened. The ids play against the lists built in
// redirects: category 2, brand 7 and seller 3.
void TestBanner::redirects_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<qint64>("resourceId");
    QTest::addColumn<bool>("withProduct");
    QTest::addColumn<bool>("listsLoaded");
    QTest::addColumn<QString>("route");

    QTest::newRow("category") << "category" << qint64(2) << false << true << ProductRoutes::brandAndCategoryProduct;
    QTest::newRow("category not loaded") << "category" << qint64(2) << false << false << QString();
    QTest::newRow("category unknown id") << "category" << qint64(9) << false << true << QString();
    QTest::newRow("brand") << "brand" << qint64(7) << false << true << ProductRoutes::brandAndCategoryProduct;
    // Id 2 exists as a category but not as a brand, so this row fails if the lookup uses the wrong
    // list.
    QTest::newRow("brand unknown id") << "brand" << qint64(2) << false << true << QString();
    // A product opens from the product passed in, so neither loaded lists nor a resource id is
    // needed.
    QTest::newRow("product") << "product" << qint64(0) << true << false << ProductDetailsRoutes::productDetails;
    QTest::newRow("product null") << "product" << qint64(5) << false << true << QString();
    QTest::newRow("Product case") << "Product" << qint64(5) << true << true << QString();
    QTest::newRow("shop unknown seller") << "shop" << qint64(99) << false << true << QString();
    QTest::newRow("shop not loaded") << "shop" << qint64(3) << false << false << QString();
    QTest::newRow("other") << "coupon" << qint64(2) << true << true << QString();
}

void TestBanner::redirects()
{
    QFETCH(QString, type);
    QFETCH(qint64, resourceId);
    QFETCH(bool, withProduct);
    QFETCH(bool, listsLoaded);
    QFETCH(QString, route);

    BannersUnderTest b(m_backend->baseUrl(), settingsPath());
    // The controllers get null collaborators because they serve here merely as holders of lists;
    // no load is started on them.
    CategoryController categories(nullptr, nullptr, CategoryResetHooks());
    BrandController brands(nullptr, nullptr);
    ShopController shops(nullptr, nullptr);
    if (listsLoaded) {
        CategoryModel category;
        category.id = 2;
        category.name = QStringLiteral("Phones");
        categories.categoryList.push_back(category);
        auto brand = std::make_shared<BrandModel>();
        brand->id = 7;
        brand->name = QStringLiteral("Nadir");
        brands.brandList.push_back(brand);
        SellerModel sellers;
        Seller seller;
        seller.id = 3;
        seller.shop = Shop();
        seller.shop->name = QStringLiteral("Dar");
        sellers.sellers = std::vector<Seller>{seller};
        shops.allSellerModel = sellers;
    }
    std::optional<Product> product;
    if (withProduct) {
        product = Product();
        product->id = 120;
        product->slug = QStringLiteral("lamp");
    }
    b.controller->clickBannerRedirect(listsOf(categories, brands, shops), resourceId, product, type);
    if (route.isEmpty()) {
        QVERIFY(b.routes->calls.isEmpty());
        return;
    }
    QCOMPARE(b.routes->openedRoutes(), QStringList{route});
    // Binding to a member of the temporary call keeps the whole call alive for the rest of the
    // function, so the pointers taken from args stay valid.
    const RouteArgs &args = b.routes->calls.value(0).args;
    if (route == ProductDetailsRoutes::productDetails) {
        const ProductDetailsArgs *details = args.get<ProductDetailsArgs>();
        QVERIFY(details);
        // 120 is the id of the product itself; the row's resource id is 0 and must not be used.
        QCOMPARE(details->productId, qint64(120));
        QCOMPARE(details->slug, QStringLiteral("lamp"));
        QVERIFY(!details->isFromNotification);
    } else {
        // The shop rows all expect no route, so only category and brand get here. The id travels
        // as text: 2 becomes "2".
        const BrandAndCategoryProductArgs *list = args.get<BrandAndCategoryProductArgs>();
        QVERIFY(list);
        QCOMPARE(list->isBrand, type == QLatin1String("brand"));
        QCOMPARE(list->id, QString::number(resourceId));
        QCOMPARE(list->name, list->isBrand ? QStringLiteral("Nadir") : QStringLiteral("Phones"));
    }
}

void TestBanner::shopRedirectCarriesTheShop()
{
    BannersUnderTest b(m_backend->baseUrl(), settingsPath());
    ShopController shops(nullptr, nullptr);
    Seller seller;
    seller.id = 4;
    seller.shop = Shop();
    seller.shop->name = QStringLiteral("Souq Dar");
    seller.shop->temporaryClose = true;
    seller.shop->vacationStatus = false;
    seller.shop->vacationEndDate = QStringLiteral("2026-12-30");
    seller.shop->bannerFullUrl = ImageFullUrl{QStringLiteral("b"), QStringLiteral("https://x/banner.png"), 200};
    seller.shop->imageFullUrl = ImageFullUrl{QStringLiteral("i"), QStringLiteral("https://x/logo.png"), 200};
    // Listed and with a shop, but the shop has no name, which is enough for the redirect to open
    // nothing.
    Seller nameless;
    nameless.id = 5;
    nameless.shop = Shop();
    SellerModel sellers;
    sellers.sellers = std::vector<Seller>{seller, nameless};
    shops.allSellerModel = sellers;

    // Clicked before the good seller so that the call list must still be empty. Category and brand
    // lists may be null, as a shop redirect looks only at the shop lookup.
    b.controller->clickBannerRedirect(BannerRedirectLists{nullptr, nullptr, shopPages(shops)}, 5, std::nullopt,
                                      QStringLiteral("shop"));
    QVERIFY(b.routes->calls.isEmpty());
    b.controller->clickBannerRedirect(BannerRedirectLists{nullptr, nullptr, shopPages(shops)}, 4, std::nullopt,
                                      QStringLiteral("shop"));
    QCOMPARE(b.routes->openedRoutes(), QStringList{ShopRoutes::topSellerProduct});
    // A copy, so the arguments read through the pointer below belong to this function.
    const RecordingNavigator::Call call = b.routes->calls.value(0);
    const TopSellerProductArgs *shop = call.args.get<TopSellerProductArgs>();
    QVERIFY(shop);
    const TopSellerProductArgs &args = *shop;
    QCOMPARE(args.sellerId, qint64(4));
    QCOMPARE(args.name, QStringLiteral("Souq Dar"));
    QVERIFY(args.temporaryClose);
    QVERIFY(!args.vacationStatus);
    QCOMPARE(args.vacationEndDate, QStringLiteral("2026-12-30"));
    QCOMPARE(args.banner, QStringLiteral("https://x/banner.png"));
    QCOMPARE(args.image, QStringLiteral("https://x/logo.png"));
    QVERIFY(!args.fromMore);
}

// The class with Q_OBJECT is defined in a source file, so its generated moc code has to be
// included after it; without that the meta-object would be missing at link time.
QORVEL_TEST_MAIN(TestBanner)
#include "tst_banner.moc"
