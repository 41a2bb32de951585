// The clearance sale, offscreen, fed through the fake backend: the requests of both
// pages, their states, the filter sheet and the two carousel sections.
#include "app_context.h"
#include "common/basewidget/carousel_widget.h"
#include "common/basewidget/category_filter_item.h"
#include "common/basewidget/custom_button_widget.h"
#include "common/basewidget/custom_image_widget.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/no_internet_screen_widget.h"
#include "common/basewidget/paginated_list_view.h"
#include "common/basewidget/staggered_grid_view.h"
#include "common/basewidget/toast_host.h"
#include "fake_backend.h"
#include "features/brand/controllers/brand_controller.h"
#include "features/category/controllers/category_controller.h"
#include "features/clearance_sale/screens/clearance_sale_all_product_screen.h"
#include "features/clearance_sale/screens/clearance_sale_shop_all_product_screen.h"
#include "features/clearance_sale/widgets/clearance_custom_appbar.h"
#include "features/clearance_sale/widgets/clearance_custom_textfield_widget.h"
#include "features/clearance_sale/widgets/clearance_sale_card.h"
#include "features/clearance_sale/widgets/clearance_sale_filter_dialog_widget.h"
#include "features/clearance_sale/widgets/clearance_sale_list_widget.h"
#include "features/clearance_sale/widgets/clearance_sale_shop_list_widget.h"
#include "features/clearance_sale/widgets/clearance_search_bar_widget.h"
#include "features/clearance_sale/widgets/clearance_title_row_widget.h"
#include "common/basewidget/elided_label.h"
#include "features/product/widgets/product_widget.h"
#include "features/product/controllers/product_controller.h"
#include "features/product/widgets/paged_product_grid.h"
#include "features/search_product/controllers/search_product_controller.h"
#include "features/shop/controllers/shop_controller.h"
#include "features/wishlist/widgets/favourite_button_widget.h"
#include "features/splash/controllers/splash_controller.h"
#include "helper/json_full.h"
#include "helper/json_reader.h"
#include "features/clearance_sale/clearance_sale_routes.h"
#include "localization/language_constrants.h"
#include "core/money/price_converter.h"
#include "common/basewidget/widget_style.h"
#include "screen_test_program.h"
#include "test_env.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QCompleter>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

namespace {

// The product grid of a clearance page.
template <typename Screen>
PagedProductGrid *gridOf(Screen *screen)
{
    // The cast gives null when grid() holds some other widget, so a wrong grid type shows up at
    // the caller's first use of the result.
    return qobject_cast<PagedProductGrid *>(screen->grid());
}

using SubTicks = QList<QPair<int, int>>;

// These paths are matched by the fake backend and used again to look up the recorded requests.
// Seller 7 is part of the shop path, so the shop tests must open the page and load the lists with
// the same id.
const QString kFilter = QStringLiteral("/api/v1/products/filter");
const QString kShopProducts = QStringLiteral("/api/v1/seller/7/products");
const QString kAuthors = QStringLiteral("/api/v1/products/digital-author-list");
const QString kHouses = QStringLiteral("/api/v1/products/digital-publishing-house-list");

// The discount of 0 means that cards built from these products have no reduction to show. Tests
// that need a badge or a clearance price write their own JSON.
Json product(int id, double price = 100)
{
    return {{"id", id},
            {"name", "Product " + std::to_string(id)},
            {"slug", "product-" + std::to_string(id)},
            {"product_type", "physical"},
            {"unit_price", price},
            {"current_stock", 5},
            {"discount", 0},
            {"discount_type", "flat"}};
}

// Page `offset` of `total` products, `size` to a page, ids from `firstId`.
Json page(int offset, int total, int size, int firstId = 1)
{
    // Limit and offset go out as strings while total_size is a number, so each test that loads a
    // page also runs the model's reading of numbers sent as text.
    Json result = {{"total_size", total}, {"limit", std::to_string(size)}, {"offset", std::to_string(offset)}};
    result["products"] = Json::array();
    // The last page is shorter and a page past the end is empty. With 45 products at 20 a page,
    // page 3 has 45 - 40 = 5, and page 4 would give -15, which the outer max turns into 0.
    const int count = std::max(0, std::min(size, total - (offset - 1) * size));
    // Ids run on from one page to the next: with firstId 100 and 10 to a page, page 2 holds 110 to
    // 119. The first id on show therefore tells which list an answer came from.
    for (int i = 0; i < count; ++i)
        result["products"].push_back(product(firstId + (offset - 1) * size + i));
    return result;
}

// The ticks in the tests are positions in this list, not ids: position 0 is category 3 with
// sub-categories 31 and 32, position 1 is category 4 with sub-category 41.
Json categoryTree()
{
    Json three = {{"id", 3}, {"name", "Three"}, {"childes", Json::array()}};
    for (int sub : {31, 32})
        three["childes"].push_back({{"id", sub}, {"name", "Sub " + std::to_string(sub)}});
    Json four = {{"id", 4}, {"name", "Four"}, {"childes", Json::array({{{"id", 41}, {"name", "Sub 41"}}})}};
    return Json::array({three, four});
}

// As with the categories, brands are ticked by position: 0 is brand 8 and 1 is brand 9.
Json brandPage()
{
    return {{"total_size", 2},
            {"limit", 24},
            {"offset", 1},
            {"brands", Json::array({{{"id", 8}, {"name", "Eight"}}, {{"id", 9}, {"name", "Nine"}}})}};
}

// A missing model and a model without a product list both give an empty list, so size() can be
// compared with 0 without a check first. A product without an id still counts and appears as -1.
QList<qint64> idsOf(const std::optional<ProductModel> &model)
{
    QList<qint64> ids;
    if (model && model->products)
        for (const Product &p : *model->products)
            ids << p.id.value_or(-1);
    return ids;
}

// The all-shops request carries its search text as base64 of the UTF-8 bytes, while the one-shop
// request carries it as a plain query value. Only the checks on the first kind use this helper.
QString base64(const QString &text) { return QString::fromLatin1(text.toUtf8().toBase64()); }

Product productFrom(const Json &json)
{
    return *readRecord<Product>(JsonValue(json));
}

} // namespace

// Qt Test runs the private slots one by one and feeds each from the slot of the same name ending
// in _data, if there is one. init and cleanup run around each data row, so a row gets a new
// navigator and cleared controllers. The backend and the program are started once and shared,
// which is why state left in them has to be reset by hand. Tests act on the pages' widgets or on
// the controllers and then check the recorded requests and what the grid shows.
class TestClearanceSale : public QObject
{
    Q_OBJECT

private:
    // These shortcuts look the controller up through the current navigator's context at each call,
    // so they work only between init and cleanup, while the navigator exists.
    ProductController *products() { return navigatorKey.currentContext()->read<ProductController>(); }
    ShopController *shop() { return navigatorKey.currentContext()->read<ShopController>(); }
    SearchProductController *search() { return navigatorKey.currentContext()->read<SearchProductController>(); }
    CategoryController *categories() { return navigatorKey.currentContext()->read<CategoryController>(); }
    BrandController *brands() { return navigatorKey.currentContext()->read<BrandController>(); }

    // The filter selection of a new run: nothing ticked, all product types.
    void clearSelection()
    {
        // Authors and publishing houses are kept twice, once for all shops and once for a single
        // seller. Both sets are cleared, or ticks from a shop test would show up in a later one.
        SearchProductController *s = search();
        s->selectedAuthorIds.clear();
        s->selectedPublishingHouseIds.clear();
        s->sellerSelectedAuthorIds.clear();
        s->sellerSelectedPublishingHouseIds.clear();
        s->authorList.reset();
        s->publishingHouseList.reset();
        s->sellerAuthorList.reset();
        s->sellerPublishingHouseList.reset();
        s->setProductTypeIndex(0, false);
        // Lists and ticks are dropped together, because a tick is a position in its list and would
        // mean something else once another list is loaded.
        categories()->categoryList.clear();
        categories()->checkedCategoryIndexes.clear();
        brands()->brandList.clear();
        brands()->checkedBrandIndexes.clear();
    }

    void loadSelectionLists(std::optional<qint64> sellerId = std::nullopt)
    {
        // Each call is waited for, so the lists are filled when this returns and the tests can
        // tick by position straight away. With a seller id the categories and brands come from the
        // seller's own calls, without one from the general ones.
        if (sellerId) {
            QCoro::waitFor(categories()->getSellerWiseCategoryList(*sellerId));
            QCoro::waitFor(brands()->getSellerWiseBrandList(*sellerId));
        } else {
            QCoro::waitFor(categories()->getCategoryList(true));
            QCoro::waitFor(brands()->getBrandList(true));
        }
        // The optional goes through as it is. The fake author route answers with the single shop
        // author 71 when it gets a seller id, and with authors 1, 2 and 3 otherwise.
        QCoro::waitFor(search()->getAuthorList(sellerId));
        QCoro::waitFor(search()->getPublishingHouseList(sellerId));
    }

    // The one-shop page as the shop's page opens it: its name and first clearance page.
    ClearanceSaleShopProductScreen *openShopScreen(int total = 25)
    {
        // Ids start at 100 for the shop's own list and at 500 for a search or filter, so the first
        // id shown proves which of the two the page displays. The default total of 25 makes pages
        // of 10, 10 and 5.
        m_backend.on("GET", kShopProducts, [total](const RecordedRequest &request) {
            const int offset = request.queryValue(QStringLiteral("offset")).toInt();
            // The shop's own list carries no search; a search or a filter does.
            const bool searching = request.rawQuery.contains(QLatin1String("search="));
            return FakeResponse::json(page(offset, total, 10, searching ? 500 : 100));
        });
        // The name and the first page must be in the controller before the page is pushed, since
        // the one-shop page sends no request of its own when it opens. Without them it would have
        // nothing to show.
        shop()->shopName = QStringLiteral("Seventh Shop");
        QCoro::waitFor(shop()->getClearanceShopProductList(QStringLiteral("1"), QStringLiteral("7")));
        m_nav->pushNamed(QStringLiteral("ClearanceSaleShopProductScreen"), ClearanceSaleShopArgs{QStringLiteral("7")});
        // The result is null if the route led to another page, and a test that wants a clear
        // failure checks it before going on.
        return qobject_cast<ClearanceSaleShopProductScreen *>(m_nav->topPage());
    }

    ClearanceSaleAllProductScreen *openAllScreen()
    {
        // Unlike the one-shop page, this page asks for its first products itself, so a test that
        // opens it finds one filter request already recorded.
        m_nav->pushNamed(QStringLiteral("ClearanceSaleAllProductScreen"));
        auto *screen = qobject_cast<ClearanceSaleAllProductScreen *>(m_nav->topPage());
        // QTRY_VERIFY leaves the enclosing function with a plain return, which does not compile in
        // a function that returns a value, hence the lambda. If the wait times out, the failure is
        // recorded but the screen is still returned.
        [&] { QTRY_VERIFY(products()->clearanceSearchProductModel.has_value()); }();
        return screen;
    }

    QList<Json> filterBodies() const
    {
        // The bodies come in the order they were recorded since the last clearRequests, so last()
        // is the newest request and index 0 is usually the page's opening one.
        QList<Json> bodies;
        for (const RecordedRequest &r : m_backend.requestsTo(kFilter))
            bodies << r.json();
        return bodies;
    }

    // The clearance searches sent for the shop (not its own list, nor its product tab's).
    QList<RecordedRequest> shopSearches() const
    {
        // The raw query is tested for the key itself, so a filter request with an empty search
        // text is counted too. The offer_type check leaves out requests to the same path that are
        // not about the clearance sale.
        QList<RecordedRequest> list;
        for (const RecordedRequest &r : m_backend.requestsTo(kShopProducts))
            if (r.rawQuery.contains(QLatin1String("search="))
                && r.queryValue(QStringLiteral("offer_type")) == QLatin1String("clearance_sale"))
                list << r;
        return list;
    }

    // Scrolls the grid to its end again and again, each time until the page it asked
    // for has come, until `done` holds.
    bool pageToTheEnd(PagedProductGrid *grid, const std::function<bool()> &done)
    {
        QScrollArea *area = grid->scrollArea();
        // Thirty rounds are the upper limit, so a grid that stops loading ends in a failed test
        // and not in an endless loop.
        for (int round = 0; round < 30 && !done(); ++round) {
            // Pending layout work has to run first, or maximum() would still be the end of the
            // list as it was before the last page was added.
            QCoreApplication::processEvents();
            // A scroll bar signals only when its value changes. Stepping to one short of the end
            // and then to the end makes a change even if the bar already stood at its maximum, so
            // each round can ask for a page.
            area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum() - 1);
            area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
            // The wait keeps a round from scrolling again while the pager is still loading. A page
            // that never arrives ends the helper with false after the time limit.
            if (!QTest::qWaitFor([grid] { return !grid->pager()->isLoading(); }))
                return false;
        }
        // The last page may have arrived while the grid has not yet shown it, so the condition
        // gets one more timed wait before the answer is given.
        return QTest::qWaitFor(done);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The backend has to run before the program is started, because the program is given it. A
        // failure here makes Qt Test skip all the test functions.
        QVERIFY(m_backend.start());
        QString error;
        QVERIFY2(ScreenTestProgram::start(m_backend, &error), qPrintable(error));
    }

    void init()
    {
        // The default window is 400 wide, which is phone width, so tests that don't resize it see
        // two columns.
        m_nav = ScreenTestProgram::freshNavigator(m_backend);
        m_nav->resize(400, 800);
        // The routes are set again for each test because some tests put a slow or failing answer
        // in their place, and the backend itself lives for the whole run.
        m_backend.onJson("GET", QStringLiteral("/api/v1/categories"), categoryTree());
        m_backend.onJson("GET", QStringLiteral("/api/v1/brands"), brandPage());
        m_backend.on("GET", kAuthors, [](const RecordedRequest &request) {
            const QString sellerId = request.queryValue(QStringLiteral("seller_id"));
            // A request for all shops may carry no seller_id or the word null as its value, and
            // both count as no seller. Without the second check, general requests would be
            // answered with the shop's author.
            const bool seller = !sellerId.isEmpty() && sellerId != QLatin1String("null");
            return FakeResponse::json(seller ? Json::array({{{"id", 71}, {"name", "Shop Author"}}})
                                             : Json::array({{{"id", 1}, {"name", "Huda Karim"}},
                                                            {{"id", 2}, {"name", "Omar HADDAD"}},
                                                            {{"id", 3}, {"name", "Layla Haddad"}}}));
        });
        m_backend.onJson("GET", kHouses, Json::array({{{"id", 5}, {"name", "Dar Al-Warraq"}}}));
        // The 45 products come 20 to a page, so pages 1 and 2 are full and page 3 has 5. A body
        // without an offset is treated as page 1.
        m_backend.on("POST", kFilter, [](const RecordedRequest &request) {
            const Json body = request.json();
            return FakeResponse::json(page(body.value("offset", 1), 45, 20));
        });
        // The controllers' selections, models and search state are put back before any page is
        // built, so that a page never opens on what the test before it left.
        clearSelection();
        shop()->disableSearch(false);
        shop()->clearanceProductModel.reset();
        shop()->clearanceSearchProductModel.reset();
        shop()->selectedIndex.reset();
        products()->clearanceProductModel.reset();
        products()->disableSearch();
        SplashController *splash = navigatorKey.currentContext()->read<SplashController>();
        // The configuration is asked for only when it is not there yet, so later tests reuse the
        // model loaded by the first.
        if (!splash->configModel)
            QVERIFY(QCoro::waitFor(splash->initConfig()));
        QVERIFY(splash->configModel);
        // The setting is written each time because sectionsFollowTheType changes it in the shared
        // configuration, and a value of 0 left there would take the product type choice out of
        // later sheets.
        splash->configModel->digital_product_setting = QStringLiteral("1");
    }

    void cleanup()
    {
        // The navigator goes first and the key is emptied after it. From then on the controller
        // shortcuts can't be used until init has made the next navigator.
        delete m_nav;
        navigatorKey.reset();
    }

    // ---- Requests -------------------------------------------------------------------

    void allShopsBody_data()
    {
        QTest::addColumn<bool>("filtered");
        QTest::addColumn<QByteArray>("expected");
        // The opening request already names every field: unset lists are the text [], unset prices
        // and sorting are null, and the limit is a string while the offset is a number.
        QTest::newRow("opening") << false
                                 << QByteArray("{\"search\":\"\",\"category\":\"[]\",\"brand\":\"[]\",\"product_authors\":\"[]\","
                                               "\"publishing_houses\":\"[]\",\"sort_by\":null,\"price_min\":null,"
                                               "\"price_max\":null,\"limit\":\"20\",\"offset\":1,\"guest_id\":\"1\","
                                               "\"product_type\":\"all\",\"offer_type\":\"clearance_sale\"}");
        // A search text outside ASCII shows that the base64 is made from UTF-8 bytes. In this row
        // the author ids read [3,1], the order in which they are ticked below, and not sorted.
        const QString arabic = QStringLiteral("مصباح");
        QTest::newRow("full filter")
            << true
            << (QByteArray("{\"search\":\"") + base64(arabic).toLatin1()
                + "\",\"category\":\"[3,31,32]\",\"brand\":\"[9]\",\"product_authors\":\"[3,1]\","
                  "\"publishing_houses\":\"[5]\",\"sort_by\":null,\"price_min\":null,\"price_max\":null,\"limit\":\"20\","
                  "\"offset\":1,\"guest_id\":\"1\",\"product_type\":\"digital\",\"offer_type\":\"clearance_sale\"}");
    }

    void allShopsBody()
    {
        QFETCH(bool, filtered);
        QFETCH(QByteArray, expected);
        // Opening the page sends the request that the first row compares, so that row needs no
        // further step.
        ClearanceSaleAllProductScreen *screen = openAllScreen();
        QVERIFY(screen);
        if (filtered) {
            // The lists have to be loaded before anything can be ticked. Category position 0 then
            // stands for 3, 31 and 32, brand position 1 for 9, and author positions 2 and 0 for 3
            // and 1.
            loadSelectionLists();
            categories()->checkedToggleCategory(0);
            brands()->checkedToggleBrand(1);
            search()->checkedToggleAuthors(2, false);
            search()->checkedToggleAuthors(0, false);
            search()->checkedTogglePublishingHouse(0, false);
            search()->setProductTypeIndex(2, false);
            // The search text reaches the filter request through an ordinary search made first.
            // That search carries no ticks, so it is waited for and its request cleared before the
            // filter is applied.
            screen->searchBar()->textField()->setText(QStringLiteral("مصباح"));
            screen->searchBar()->searchButton()->click();
            QTRY_VERIFY(!products()->clearanceSearchLoading);
            m_backend.clearRequests();
            QCoro::waitFor(applyFilter(nullptr));
        }
        const QList<Json> bodies = filterBodies();
        QVERIFY(!bodies.isEmpty());
        // The dumped text is compared whole, so the order of the fields and the difference between
        // 20 as a string and 1 as a number count as well as the values.
        QCOMPARE(QByteArray::fromStdString(bodies.last().dump()), expected);
    }

    // Both clearance pages lay their products out in two columns, three in a window of
    // tablet width (700 up to 1100), whatever their own width.
    void gridColumns_data()
    {
        QTest::addColumn<bool>("oneShop");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        // The widths lie on both sides of each limit: 699 and 700 for the change to three columns,
        // 1099 and 1100 for the change back to two.
        for (const bool oneShop : {false, true}) {
            const char *page = oneShop ? "one shop" : "all shops";
            QTest::addRow("%s, phone", page) << oneShop << 400 << 2;
            QTest::addRow("%s, narrow phone", page) << oneShop << 699 << 2;
            QTest::addRow("%s, tablet", page) << oneShop << 700 << 3;
            QTest::addRow("%s, wide tablet", page) << oneShop << 1099 << 3;
            QTest::addRow("%s, desktop", page) << oneShop << 1100 << 2;
            QTest::addRow("%s, wide desktop", page) << oneShop << 1280 << 2;
        }
    }

    void gridColumns()
    {
        QFETCH(bool, oneShop);
        QFETCH(int, width);
        QFETCH(int, columns);
        // The window gets its width before the page is opened, so the grid is laid out for that
        // width from the start.
        m_nav->resize(width, 800);
        m_nav->show();
        PagedProductGrid *grid = nullptr;
        if (oneShop) {
            ClearanceSaleShopProductScreen *screen = openShopScreen();
            QVERIFY(screen);
            grid = gridOf(screen);
        } else {
            ClearanceSaleAllProductScreen *screen = openAllScreen();
            QVERIFY(screen);
            grid = gridOf(screen);
        }
        QVERIFY(grid);
        // The grid has no real width until the layout has run, so the column count is read only
        // after that.
        QTRY_VERIFY(grid->width() > 0);
        QCOMPARE(grid->grid()->crossAxisCount(), columns);
    }

    void oneShopSearchKeepsOneValue()
    {
        // The text holds the characters that divide a query string. They must be sent encoded, &
        // as %26 and = as %3D, or the server would see a cut search text and an extra parameter.
        ClearanceSaleShopProductScreen *screen = openShopScreen();
        QVERIFY(screen);
        screen->searchBar()->textField()->setText(QStringLiteral("  salt & pepper=2 "));
        screen->searchBar()->searchButton()->click();
        QTRY_COMPARE(shopSearches().size(), 1);
        const RecordedRequest sent = shopSearches().first();
        // The blanks around the text are removed before it is sent, while those inside it stay.
        QCOMPARE(sent.queryValue(QStringLiteral("search")), QStringLiteral("salt & pepper=2"));
        // The raw query is checked as well, since the decoded value alone would not show how the
        // text was encoded. The category parameter must follow at once, with nothing spilled in
        // between.
        QVERIFY(sent.rawQuery.contains(QLatin1String("search=salt%20%26%20pepper%3D2&category=")));
        QCOMPARE(sent.queryValue(QStringLiteral("category")), QStringLiteral("[]"));
        QCOMPARE(sent.queryValue(QStringLiteral("offer_type")), QStringLiteral("clearance_sale"));
        QCOMPARE(sent.queryValue(QStringLiteral("limit")), QStringLiteral("10"));
    }

    // A plain text search (no filter values), then more pages while a category is ticked:
    // the further pages repeat the first page's question.
    void pagesRepeatTheFirstPage()
    {
        // The lists are loaded before the page opens so that a category can be ticked ahead of the
        // search. The search must ignore that tick, and so must its second page.
        loadSelectionLists();
        ClearanceSaleAllProductScreen *screen = openAllScreen();
        categories()->checkedToggleCategory(1);
        screen->searchBar()->textField()->setText(QStringLiteral("lamp"));
        screen->searchBar()->searchButton()->click();
        QTRY_VERIFY(!products()->clearanceSearchLoading);
        QCoro::waitFor(screen->loadPage(2));
        QList<Json> bodies = filterBodies();
        // The three bodies are the page's opening request, the search for lamp and the search's
        // second page, in that order.
        QCOMPARE(bodies.size(), 3);
        QCOMPARE(bodies[1]["category"], Json("[]"));
        QCOMPARE(bodies[2]["offset"], Json(2));
        QCOMPARE(bodies[2]["category"], Json("[]"));
        QCOMPARE(bodies[2]["search"], Json(base64(QStringLiteral("lamp")).toStdString()));
        // Page 2 is added to page 1 and does not replace it: 20 + 20 = 40.
        QCOMPARE(products()->clearanceSearchProductModel->products->size(), size_t(40));

        // A filtered first page: its pages carry its own ticks, not the ones ticked since.
        QCoro::waitFor(applyFilter(nullptr));
        // Now categories 3 and 4 are both ticked, but the filter was applied with 4 alone. Its
        // second page must still send [4,41], or the grid would mix the results of two different
        // filters.
        categories()->checkedToggleCategory(0);
        QCoro::waitFor(applyFilter(screen, true, 2));
        bodies = filterBodies();
        QCOMPARE(bodies.last()["category"], Json("[4,41]"));
        QCOMPARE(bodies.last()["search"], Json(base64(QStringLiteral("lamp")).toStdString()));
    }

    void shopPagesRepeatTheFirstPage()
    {
        // This is the same rule for the one-shop page, with the seller's lists. The category
        // ticked before the search must appear neither in the search nor in its second page.
        loadSelectionLists(7);
        ClearanceSaleShopProductScreen *screen = openShopScreen();
        categories()->checkedToggleCategory(1);
        screen->searchBar()->textField()->setText(QStringLiteral("lamp"));
        screen->searchBar()->searchButton()->click();
        QTRY_VERIFY(!shop()->isSearchLoading);
        QCoro::waitFor(applyShopFilter(screen, QStringLiteral("7"), true, 2));
        const QList<RecordedRequest> sent = shopSearches();
        // Only the search and its second page count here, because the shop's own list is asked for
        // without a search parameter. Together they hold 10 + 10 = 20 products.
        QCOMPARE(sent.size(), 2);
        QCOMPARE(sent[1].queryValue(QStringLiteral("offset")), QStringLiteral("2"));
        QCOMPARE(sent[1].queryValue(QStringLiteral("category")), QStringLiteral("[]"));
        QCOMPARE(sent[1].queryValue(QStringLiteral("search")), QStringLiteral("lamp"));
        QCOMPARE(shop()->clearanceSearchProductModel->products->size(), size_t(20));
    }

    void shopPagingWithoutSearchAsksTheShopsList()
    {
        ClearanceSaleShopProductScreen *screen = openShopScreen(25);
        // The window has to be on screen, because the paging is driven by the scroll bar and that
        // has a range only after layout.
        m_nav->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_nav));
        // This one request was made by openShopScreen before the page was pushed.
        QCOMPARE(m_backend.countTo(kShopProducts), 1);
        // The page itself asked for nothing.
        QTRY_COMPARE(gridOf(screen)->shownView(), static_cast<QWidget *>(gridOf(screen)->scrollArea()));
        m_backend.clearRequests();
        // With 25 products in the list and 10 already loaded, two more pages are needed, the last
        // with 5.
        QVERIFY(pageToTheEnd(gridOf(screen), [this] { return shop()->clearanceProductModel->products->size() >= 25; }));
        QTRY_COMPARE(shop()->clearanceProductModel->products->size(), size_t(25));
        // With no search and no filter, each further page must come from the shop's own clearance
        // list. A search parameter here would mean that paging had switched to the result list.
        for (const RecordedRequest &r : m_backend.requestsTo(kShopProducts)) {
            QCOMPARE(r.queryValue(QStringLiteral("offer_type")), QStringLiteral("clearance_sale"));
            QVERIFY(!r.rawQuery.contains(QLatin1String("search=")));
        }
        QVERIFY(shopSearches().isEmpty());
    }

    // ---- The two state tables -------------------------------------------------------

    void allShopsStates_data()
    {
        // Each row is a list of events played in order. The search event is a toggle: the first
        // press opens the search and the second closes it, which sends the request again with an
        // empty text and brings back the first 20 products.
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<bool>("active");
        QTest::addColumn<int>("shownCount");
        QTest::addColumn<QString>("lastSearch");
        QTest::newRow("start") << QStringList{} << false << 20 << QString();
        QTest::newRow("search opened") << QStringList{"type", "search"} << true << 20 << QStringLiteral("lamp");
        QTest::newRow("search closed") << QStringList{"type", "search", "search"} << false << 20 << QString();
        QTest::newRow("apply keeps the search open")
            << QStringList{"type", "search", "apply"} << true << 20 << QStringLiteral("lamp");
        QTest::newRow("apply without search") << QStringList{"apply"} << false << 20 << QString();
        QTest::newRow("next page") << QStringList{"type", "search", "page"} << true << 40 << QStringLiteral("lamp");
    }

    void allShopsStates()
    {
        QFETCH(QStringList, events);
        QFETCH(bool, active);
        QFETCH(int, shownCount);
        QFETCH(QString, lastSearch);
        // The opening request is part of each row, so the start row, with no events, checks the
        // state that the page reaches by itself.
        ClearanceSaleAllProductScreen *screen = openAllScreen();
        QVERIFY(!products()->clearanceSearchActive);
        for (const QString &event : events) {
            if (event == QLatin1String("type")) {
                // The blanks around the word are there on purpose: the last search is expected to
                // read lamp without them.
                screen->searchBar()->textField()->setText(QStringLiteral(" lamp "));
            } else if (event == QLatin1String("search")) {
                screen->searchBar()->searchButton()->click();
                // The loading flag must be set by the press itself, before any answer. The wait at
                // the end of the loop would otherwise pass at once and the next event would come
                // too early.
                QVERIFY(products()->clearanceSearchLoading);
            } else if (event == QLatin1String("apply")) {
                // The filter button opens the sheet as an overlay, and Apply must close it again.
                screen->searchBar()->openFilter();
                QVERIFY(m_nav->hasOverlay());
                screen->searchBar()->openSheet()->applyButton()->click();
                QTRY_VERIFY(!m_nav->hasOverlay());
            } else if (event == QLatin1String("page")) {
                QCoro::waitFor(screen->loadPage(2));
            }
            // Each event has to finish loading before the next, because a press made while a
            // search loads is ignored.
            QTRY_VERIFY(!products()->clearanceSearchLoading);
        }
        QCOMPARE(products()->clearanceSearchActive, active);
        QCOMPARE(idsOf(products()->clearanceSearchProductModel).size(), shownCount);
        // The search text is decoded back from base64 before comparing, so the rows can hold it in
        // readable form.
        QCOMPARE(QString::fromUtf8(QByteArray::fromBase64(
                     QByteArray::fromStdString(filterBodies().last()["search"].get<std::string>()))),
                 lastSearch);
        // The icon must agree with the state, since the same button opens and closes the search: a
        // cross while it is open and a magnifier otherwise.
        QCOMPARE(screen->searchBar()->iconName(), active ? QStringLiteral("close") : QStringLiteral("search"));
        QTRY_COMPARE(gridOf(screen)->shownView(), static_cast<QWidget *>(gridOf(screen)->scrollArea()));
    }

    void shopStates_data()
    {
        // The first id tells the lists apart: 100 is the shop's own list and 500 is a search or
        // filter result. A search and an applied filter are separate flags, and reset brings the
        // page back to its own list.
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<bool>("active");
        QTest::addColumn<bool>("filterApplied");
        QTest::addColumn<qint64>("firstShown");
        QTest::addColumn<int>("shownCount");
        QTest::newRow("start") << QStringList{} << false << false << qint64(100) << 10;
        QTest::newRow("search opened") << QStringList{"type", "search"} << true << false << qint64(500) << 10;
        QTest::newRow("search closed") << QStringList{"type", "search", "search"} << false << false << qint64(100)
                                       << 10;
        QTest::newRow("apply") << QStringList{"tick", "apply"} << false << true << qint64(500) << 10;
        QTest::newRow("reset") << QStringList{"tick", "apply", "reset"} << false << false << qint64(100) << 10;
        QTest::newRow("next page filtered") << QStringList{"tick", "apply", "page"} << false << true << qint64(500)
                                            << 20;
        QTest::newRow("next page own list") << QStringList{"page"} << false << false << qint64(100) << 20;
    }

    void shopStates()
    {
        QFETCH(QStringList, events);
        QFETCH(bool, active);
        QFETCH(bool, filterApplied);
        QFETCH(qint64, firstShown);
        QFETCH(int, shownCount);
        // The ticks need the seller's lists, so these are loaded before the page opens.
        loadSelectionLists(7);
        shop()->isFilterApplied = true; // a previous visit's state: the page starts clean
        ClearanceSaleShopProductScreen *screen = openShopScreen();
        // Opening the page must clear the flag set above. Otherwise the page would look at the
        // result list, which init has emptied.
        QVERIFY(!shop()->isFilterApplied);
        QCOMPARE(screen->shopName(), QStringLiteral("Seventh Shop"));
        // The page itself asked for nothing: only the shop's list loaded before it.
        QVERIFY(shopSearches().isEmpty());
        for (const QString &event : events) {
            if (event == QLatin1String("type")) {
                screen->searchBar()->textField()->setText(QStringLiteral("lamp"));
            } else if (event == QLatin1String("tick")) {
                categories()->checkedToggleCategory(0);
            } else if (event == QLatin1String("search")) {
                screen->searchBar()->searchButton()->click();
            } else if (event == QLatin1String("apply")) {
                screen->searchBar()->openFilter();
                screen->searchBar()->openSheet()->applyButton()->click();
                QTRY_VERIFY(!m_nav->hasOverlay());
            } else if (event == QLatin1String("reset")) {
                screen->searchBar()->openFilter();
                // The reset is waited for to its end, and the sheet must still be open afterwards:
                // reset clears the choices but leaves closing to the user.
                QCoro::waitFor(screen->searchBar()->openSheet()->reset());
                QVERIFY(m_nav->hasOverlay());
                QVERIFY(screen->searchBar()->openSheet());
            } else if (event == QLatin1String("page")) {
                QCoro::waitFor(screen->loadPage(2));
            }
            // The next event may start only when the search or filter has its answer.
            QTRY_VERIFY(!shop()->isSearchLoading);
        }
        QCOMPARE(shop()->isSearchActive, active);
        QCOMPARE(shop()->isFilterApplied, filterApplied);
        // Either flag makes the page show the result list, and with neither it shows the shop's
        // own list. The grid's item count is then checked against the list chosen here.
        const bool showsResult = shop()->isSearchActive || shop()->isFilterApplied;
        const std::optional<ProductModel> &shown =
            showsResult ? shop()->clearanceSearchProductModel : shop()->clearanceProductModel;
        QCOMPARE(idsOf(shown).value(0), firstShown);
        QCOMPARE(idsOf(shown).size(), shownCount);
        QTRY_COMPARE(gridOf(screen)->grid()->itemCount(), shownCount);
    }

    void enterStartsNothing()
    {
        // Return in the text field only leaves the text in the controller. The search starts with
        // the button, so the test expects the stored text but no active search, no loading and no
        // request.
        ClearanceSaleAllProductScreen *screen = openAllScreen();
        m_backend.clearRequests();
        ClearanceCustomTextFieldWidget *field = screen->searchBar()->textField();
        field->setText(QStringLiteral("lamp"));
        QTest::keyClick(field, Qt::Key_Return);
        QCoreApplication::processEvents();
        QVERIFY(!products()->clearanceSearchActive);
        QVERIFY(!products()->clearanceSearchLoading);
        QCOMPARE(products()->clearanceSearchText, std::optional<QString>(QStringLiteral("lamp")));
        QCOMPARE(m_backend.countTo(kFilter), 0);
    }

    void emptyTextAsksForOne()
    {
        // Pressing the button with nothing typed gives an error toast and leaves the search
        // closed.
        ClearanceSaleAllProductScreen *screen = openAllScreen();
        m_backend.clearRequests();
        screen->searchBar()->searchButton()->click();
        QCOMPARE(m_nav->toastHost()->currentMessage(), getTranslated("type_something_to_search_for_products"));
        QVERIFY(m_nav->toastHost()->currentIsError());
        QVERIFY(!products()->clearanceSearchActive);
        // Blanks only: a search for the empty text, and the search opens.
        screen->searchBar()->textField()->setText(QStringLiteral("   "));
        screen->searchBar()->searchButton()->click();
        QVERIFY(products()->clearanceSearchActive);
        // The requests were cleared above, so a count of 1 shows that the press with nothing typed
        // sent none and that the one with blanks sent one.
        QTRY_COMPARE(m_backend.countTo(kFilter), 1);
        QCOMPARE(filterBodies().last()["search"], Json(""));
    }

    void applyWhileLoadingKeepsTheSheet()
    {
        ClearanceSaleAllProductScreen *screen = openAllScreen();
        // The slow answer is put in only after the page has opened, so the opening request is not
        // held up. The 300 ms keep the search loading while the buttons below are pressed.
        m_backend.on("POST", kFilter, [](const RecordedRequest &) {
            FakeResponse response = FakeResponse::json(page(1, 45, 20));
            response.delayMs = 300;
            return response;
        });
        screen->searchBar()->textField()->setText(QStringLiteral("lamp"));
        screen->searchBar()->searchButton()->click();
        QVERIFY(products()->clearanceSearchLoading);
        m_backend.clearRequests();
        screen->searchBar()->openFilter();
        screen->searchBar()->openSheet()->applyButton()->click();
        // Apply does nothing while a search is loading: the sheet stays open, so the choices made
        // in it are not lost.
        QVERIFY(m_nav->hasOverlay());
        QVERIFY(screen->searchBar()->openSheet());
        // The search button is ignored too.
        screen->searchBar()->searchButton()->click();
        // Had the second press counted, it would have closed the search, as a press on an open
        // search does.
        QVERIFY(products()->clearanceSearchActive);
        QTRY_VERIFY(!products()->clearanceSearchLoading);
        // The one request is the search's own. Neither Apply nor the second press of the search
        // button has added another.
        QCOMPARE(m_backend.countTo(kFilter), 1);
    }

    void failedShopFilterLeavesTheList()
    {
        ClearanceSaleShopProductScreen *screen = openShopScreen();
        loadSelectionLists(7);
        // The route fails only from here on, so the page already holds its first 10 products, and
        // the test can check that they stay.
        m_backend.onJson("GET", kShopProducts, Json{{"message", "Broken"}}, 500);
        categories()->checkedToggleCategory(0);
        screen->searchBar()->openFilter();
        screen->searchBar()->openSheet()->applyButton()->click();
        QTRY_VERIFY(!shop()->isSearchLoading);
        QTRY_VERIFY(m_nav->toastHost()->isShowing());
        QVERIFY(m_nav->toastHost()->currentIsError());
        // A filter counts as applied only when its answer has come. After an error the flag stays
        // off, so the page goes on showing the shop's own list, which begins with id 100.
        QVERIFY(!shop()->isFilterApplied);
        QCOMPARE(idsOf(shop()->clearanceProductModel).value(0), qint64(100));
        QTRY_COMPARE(gridOf(screen)->grid()->itemCount(), 10);
    }

    // ---- The filter sheet -----------------------------------------------------------

    void sectionsFollowTheType_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<int>("type");
        QTest::addColumn<QStringList>("sections");
        // The sections are compared by key and in the order in which the sheet shows them.
        // Physical products have no author or publishing house section and digital ones have no
        // brand section.
        const QStringList all{"product_type", "CATEGORY", "brand", "author_creator_artist", "publishing_house"};
        QTest::newRow("all") << "1" << 0 << all;
        QTest::newRow("physical") << "1" << 1 << QStringList{"product_type", "CATEGORY", "brand"};
        QTest::newRow("digital") << "1" << 2
                                 << QStringList{"product_type", "CATEGORY", "author_creator_artist", "publishing_house"};
        // With the setting at 0 the product type choice is gone, but the other sections all stay
        // for type 0.
        QTest::newRow("no digital products")
            << "0" << 0 << QStringList{"CATEGORY", "brand", "author_creator_artist", "publishing_house"};
    }

    void sectionsFollowTheType()
    {
        QFETCH(QString, setting);
        QFETCH(int, type);
        QFETCH(QStringList, sections);
        // This changes the shared configuration, and init puts the setting back to 1 before the
        // next row.
        navigatorKey.currentContext()->read<SplashController>()->configModel->digital_product_setting = setting;
        loadSelectionLists();
        search()->setProductTypeIndex(type, false);
        auto *sheet = new ClearanceProductFilterDialog(std::nullopt, false, {}, {}, {});
        m_nav->showBottomSheet(sheet);
        QCOMPARE(sheet->sections(), sections);
        // A product type alone does not bring up the reset control. It is hidden here for types 1
        // and 2 too, as long as nothing is ticked.
        QVERIFY(sheet->resetControl()->isHidden());
        // The type choice is in the sheet only with the setting at 1, so only then can it be used.
        // A new choice must reach the controller and change the sections at once, without Apply.
        if (setting == QLatin1String("1")) {
            sheet->productTypeChoice()->setCurrentIndex(1);
            QCOMPARE(search()->productTypeIndex, 1);
            QVERIFY(!sheet->sections().contains(QStringLiteral("author_creator_artist")));
        }
    }

    void requestValues_data()
    {
        // The ticks are positions and the expected values are ids. A ticked category brings its
        // sub-categories along, and the ids come out the same whatever the order of ticking: 1
        // then 0 gives [3,4,31,32,41].
        QTest::addColumn<QList<int>>("categoryTicks");
        QTest::addColumn<SubTicks>("subTicks");
        QTest::addColumn<QString>("categoryIds");
        QTest::newRow("nothing") << QList<int>{} << SubTicks{} << "[]";
        QTest::newRow("a category with its sub-categories") << QList<int>{0} << SubTicks{} << "[3,31,32]";
        QTest::newRow("two categories") << QList<int>{1, 0} << SubTicks{} << "[3,4,31,32,41]";
        // The pair 0, 1 is sub-category 32. Ticked without its category 3 it adds nothing to the
        // request.
        QTest::newRow("a sub-category alone") << QList<int>{} << SubTicks{{0, 1}} << "[]";
    }

    void requestValues()
    {
        QFETCH(QList<int>, categoryTicks);
        QFETCH(SubTicks, subTicks);
        QFETCH(QString, categoryIds);
        loadSelectionLists();
        for (int tick : categoryTicks)
            categories()->checkedToggleCategory(tick);
        for (const auto &sub : subTicks)
            categories()->checkedToggleSubCategory(sub.first, sub.second);
        brands()->checkedToggleBrand(0);
        search()->setProductTypeIndex(1, false);
        // The values are read from the controllers and not from an open sheet, so no sheet is
        // needed here. The argument picks the scope: false for all shops, true for one shop.
        const ClearanceSearchQuery query = ClearanceProductFilterDialog::requestValues(false);
        QCOMPARE(query.categoryIds, categoryIds);
        QCOMPARE(query.brandIds, QStringLiteral("[8]"));
        QCOMPARE(query.authorIds, QStringLiteral("[]"));
        QCOMPARE(query.productType, QStringLiteral("physical"));
        search()->setProductTypeIndex(2, false);
        QCOMPARE(ClearanceProductFilterDialog::requestValues(false).productType, QStringLiteral("digital"));
    }

    // The open sheet's scope decides the authors sent, whatever the other scope holds.
    void authorsComeFromTheSheetsScope()
    {
        // Both scopes are loaded side by side, and position 0 of the shop's list is another author
        // than position 0 of the general one. Mixing up the scopes would therefore change the ids.
        loadSelectionLists();
        QCoro::waitFor(search()->getAuthorList(7));
        search()->checkedToggleAuthors(0, true); // the shop's author 71
        search()->checkedToggleAuthors(1, false); // author 2 of all shops
        QCOMPARE(ClearanceProductFilterDialog::requestValues(false).authorIds, QStringLiteral("[2]"));
        QCOMPARE(ClearanceProductFilterDialog::requestValues(true).authorIds, QStringLiteral("[71]"));
        // Opening the page must leave the ticks alone: its sheet shows Omar HADDAD, author 2, as
        // checked, and Apply sends just that id.
        ClearanceSaleAllProductScreen *screen = openAllScreen();
        screen->searchBar()->openFilter();
        ClearanceProductFilterDialog *sheet = screen->searchBar()->openSheet();
        QVERIFY(sheet->rowTitled(QStringLiteral("Omar HADDAD"))->isChecked());
        sheet->applyButton()->click();
        QTRY_VERIFY(!products()->clearanceSearchLoading);
        QCOMPARE(filterBodies().last()["product_authors"], Json("[2]"));
    }

    void suggestionsIgnoreCaseAndToggle()
    {
        loadSelectionLists();
        auto *sheet = new ClearanceProductFilterDialog(std::nullopt, false, {}, {}, {});
        m_nav->showBottomSheet(sheet);
        QLineEdit *field = sheet->authorSearchField();
        QCompleter *completer = sheet->authorCompleter();
        QCOMPARE(completer->filterMode(), Qt::MatchContains);
        QCOMPARE(completer->caseSensitivity(), Qt::CaseInsensitive);
        // No suggestion can be chosen from an empty field, and the call says so by returning false
        // without ticking anything.
        QVERIFY(!sheet->chooseSuggestion(false, 0)); // an empty field suggests nothing
        field->setText(QStringLiteral("hADDad"));
        // A completer follows typing by the user but not setText, so the test hands it the text
        // itself.
        completer->setCompletionPrefix(field->text());
        // Omar HADDAD and Layla Haddad contain the text when case is ignored, and Huda Karim does
        // not. The matches keep the order of the list, so Layla is at position 1.
        QCOMPARE(completer->completionModel()->rowCount(), 2);
        QCOMPARE(completer->completionModel()->index(1, 0).data().toString(), QStringLiteral("Layla Haddad"));
        // The position counts among the matches and not in the full author list. Position 1 is
        // Layla with id 3, where position 1 of the full list would be Omar with id 2.
        QVERIFY(sheet->chooseSuggestion(false, 1));
        QCOMPARE(field->text(), QStringLiteral("Layla Haddad"));
        QCOMPARE(search()->selectedAuthorIds, QList<qint64>{3});
        QVERIFY(!sheet->resetControl()->isHidden());
        // Chosen again: unticked.
        field->setText(QStringLiteral("layla"));
        // The text now matches one author only, so Layla is at position 0. Choosing a ticked
        // author takes the tick off again.
        QVERIFY(sheet->chooseSuggestion(false, 0));
        QVERIFY(search()->selectedAuthorIds.isEmpty());
    }

    void resetClearsAndKeepsTheSheet()
    {
        loadSelectionLists();
        categories()->checkedToggleCategory(0);
        brands()->checkedToggleBrand(1);
        search()->checkedToggleAuthors(0, false);
        search()->setProductTypeIndex(2, false);
        // The shop's search is set active by hand to show that reset ends that too, and not just
        // the ticks and the product type.
        shop()->isSearchActive = true;
        auto *sheet = new ClearanceProductFilterDialog(std::nullopt, false, {}, {}, {});
        m_nav->showBottomSheet(sheet);
        QVERIFY(!sheet->resetControl()->isHidden());
        m_backend.clearRequests();
        QTest::mouseClick(sheet->resetControl(), Qt::LeftButton);
        // Reset goes on after the click, so its state is checked only once isResetting is false.
        QTRY_VERIFY(!sheet->isResetting());
        // The sheet must still be there, as the same widget and not as a new sheet opened in its
        // place.
        QCOMPARE(m_nav->overlayCount(), 1);
        QCOMPARE(m_nav->topOverlay(), static_cast<QWidget *>(sheet));
        QVERIFY(sheet->resetControl()->isHidden());
        QVERIFY(categories()->checkedCategoryIndexes.empty());
        QVERIFY(brands()->checkedBrandIndexes.empty());
        QVERIFY(search()->selectedAuthorIds.isEmpty());
        QCOMPARE(search()->productTypeIndex, 0);
        QVERIFY(!search()->isFiltered);
        QVERIFY(!shop()->isSearchActive);
        // A reset without an applied filter loads no products again. It asks only for the lists
        // the sheet shows.
        QCOMPARE(m_backend.countTo(kFilter), 0);
        // The lists of the scope are asked for again and come unticked.
        QTRY_VERIFY(m_backend.countTo(kAuthors) >= 1);
        // The list may be missing for a moment while it is loaded again. The check then gives
        // false and is tried again, so the test waits for three authors with no tick.
        const auto reloadedUnticked = [this] {
            const std::optional<std::vector<AuthorModel>> &list = search()->authorList;
            return list && list->size() == 3
                   && std::none_of(list->begin(), list->end(), [](const AuthorModel &a) { return a.isChecked; });
        };
        QTRY_VERIFY(reloadedUnticked());
    }

    // ---- The sections and the card --------------------------------------------------

    void homeSectionStates()
    {
        ClearanceListWidget section;
        section.resize(400, 500);
        // A model not yet loaded is different from an empty one: without a model the section shows
        // its placeholder, and with zero products it shows nothing at all. init has cleared the
        // model, so the section starts on the placeholder.
        QCOMPARE(section.shown(), ClearanceListWidget::Shown::placeholder);
        QVERIFY(!section.placeholder()->isHidden());
        products()->clearanceProductModel = readRecord<ProductModel>(JsonValue(page(1, 0, 10)));
        // The model is written straight into the controller, so the section learns of the change
        // only through this call.
        products()->notifyListeners();
        QCOMPARE(section.shown(), ClearanceListWidget::Shown::nothing);
        QVERIFY(section.placeholder()->isHidden());
        QVERIFY(section.titleRow()->isHidden() || !section.titleRow()->isVisibleTo(&section));
        products()->clearanceProductModel = readRecord<ProductModel>(JsonValue(page(1, 4, 10)));
        products()->notifyListeners();
        QCOMPARE(section.shown(), ClearanceListWidget::Shown::products);
        QCOMPARE(section.carousel()->count(), 4);
        QVERIFY(section.titleRow()->isHome());
        QVERIFY(section.titleRow()->saveMoreLabel());
        QVERIFY(section.carousel()->options().enableInfiniteScroll);
        QVERIFY(!section.carousel()->options().autoPlay);
        section.titleRow()->viewAllButton()->click();
        QCOMPARE(m_nav->topRouteName(), QStringLiteral("ClearanceSaleAllProductScreen"));
    }

    // The shop's ribbon is one line high; the row grows with the width, and the title
    // stays on the ribbon however wide the row is.
    void shopRibbonCarriesTheTitle_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("phone") << 400;
        QTest::newRow("desktop") << 1260;
    }

    void shopRibbonCarriesTheTitle()
    {
        QFETCH(int, width);
        // A false isHome makes this the shop's form of the title row, the one that draws the
        // ribbon.
        ClearanceTitleRowWidget row({.title = QStringLiteral("Clearance sale"), .isHome = false});
        row.setLayoutDirection(Qt::LeftToRight);
        // The row stands alone without a layout, so the test has to ask for the height that
        // belongs to the width and set it itself.
        row.resize(width, row.heightForWidth(width));
        row.show();
        QVERIFY(row.showsRibbon());
        const QRect ribbon = row.backgroundRect();
        const QRect title = row.titleLabel()->geometry();
        // The middle of the title must lie within the ribbon's height. A title placed by the
        // height of the whole row would leave the ribbon once the row grows at 1260.
        QVERIFY2(ribbon.top() <= title.center().y() && title.center().y() <= ribbon.bottom(),
                 qPrintable(QStringLiteral("ribbon %1..%2, title centre %3")
                                                                 .arg(ribbon.top())
                                                                 .arg(ribbon.bottom())
                                                                 .arg(title.center().y())));
    }

    void homeCarouselSizes_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("carouselWidth");
        QTest::newRow("phone") << 400 << 400;
        QTest::newRow("desktop") << 1100 << 1100;
    }

    // A 320-high box across the whole section (a wide column is not cut to a strip in its
    // middle); a centred card stands whole in it.
    void homeCarouselSizes()
    {
        QFETCH(int, width);
        QFETCH(int, carouselWidth);
        ClearanceListWidget section;
        // The section is built before the products are there and fills itself on the notification.
        products()->clearanceProductModel = readRecord<ProductModel>(JsonValue(page(1, 4, 10)));
        products()->notifyListeners();
        section.resize(width, 700);
        section.show();
        QVERIFY(QTest::qWaitForWindowExposed(&section));
        QTRY_COMPARE(section.carousel()->width(), carouselWidth);
        QCOMPARE(section.carousel()->height(), ClearanceListWidget::kCarouselHeight);
        // One page is only a part of the carousel, its width times viewportFraction. The card's
        // height depends on that page width, so the wider the section, the higher the card.
        const int pageWidth = qRound(section.carousel()->width() * section.carousel()->options().viewportFraction);
        QVERIFY(pageWidth > 200);
        // The box has a fixed height, so a card computed higher than this would be cut off at the
        // bottom.
        QVERIFY2(ProductWidget::cardHeight(pageWidth, 1, false) <= ClearanceListWidget::kCarouselHeight,
                 qPrintable(QString::number(pageWidth)));
    }

    void titleRowsMirrorRightToLeft_data()
    {
        QTest::addColumn<bool>("home");
        QTest::newRow("home") << true;
        QTest::newRow("shop") << false;
    }

    void titleRowsMirrorRightToLeft()
    {
        QFETCH(bool, home);
        ClearanceTitleRowWidget ltr({.title = QStringLiteral("Clearance"), .isHome = home});
        ltr.setLayoutDirection(Qt::LeftToRight);
        ltr.resize(440, ltr.heightForWidth(440));
        ClearanceTitleRowWidget rtl({.title = QStringLiteral("Clearance"), .isHome = home});
        rtl.setLayoutDirection(Qt::RightToLeft);
        rtl.resize(440, rtl.heightForWidth(440));
        // The two kinds of row have their own heights at this width, 73 for the home page and 34
        // for a shop, and their own insets of 15 and 20.
        QCOMPARE(ltr.height(), home ? 73 : 34);
        const int inset = home ? 15 : 20;
        QCOMPARE(ltr.backgroundRect().left(), inset);
        // QRect counts its right edge as the last pixel inside. With an inset of 15 that is 440 -
        // 15 - 1 = 424, which mirrors a left edge of 15.
        QCOMPARE(rtl.backgroundRect().right(), 440 - inset - 1);
        QCOMPARE(ltr.showsRibbon(), !home);
        // The ribbon is drawn only for a shop's row that runs left to right. From right to left
        // the row uses a picture in its place, which the last branch checks.
        QVERIFY(!rtl.showsRibbon());
        if (home) {
            // The same picture, turned the other way.
            QCOMPARE(rtl.background(), ltr.background().mirrored(true, false));
            rtl.show();
            ltr.show();
            // The label starts an eighth of the width from the edge: 440 / 8 = 55 on the left, and
            // on the mirrored row its last pixel is at 440 - 55 - 1 = 384.
            QCOMPARE(ltr.saveMoreLabel()->geometry().left(), 440 / 8);
            QCOMPARE(rtl.saveMoreLabel()->geometry().right(), 440 - 440 / 8 - 1);
        } else {
            // The expected image is built in the same way from the resource, scaled to the shown
            // width and then flipped. The null check comes first, so that a missing resource fails
            // by itself and not as a difference between images.
            QImage picture(QStringLiteral(":/assets/images/clearance_shop_title.png"));
            QVERIFY(!picture.isNull());
            const QImage shown = rtl.background();
            QCOMPARE(shown, picture.scaledToWidth(shown.width(), Qt::SmoothTransformation).mirrored(true, false));
        }
    }

    void titleRowLinkKeepsClearOfTheEdges_data()
    {
        QTest::addColumn<bool>("home");
        QTest::addColumn<Qt::LayoutDirection>("direction");
        QTest::addColumn<int>("width");
        // Four kinds of row at two widths make eight rows, from a phone up to a wide desktop.
        for (int width : {400, 1280}) {
            QTest::addRow("home ltr %d", width) << true << Qt::LeftToRight << width;
            QTest::addRow("home rtl %d", width) << true << Qt::RightToLeft << width;
            QTest::addRow("shop ltr %d", width) << false << Qt::LeftToRight << width;
            QTest::addRow("shop rtl %d", width) << false << Qt::RightToLeft << width;
        }
    }

    // "view all" keeps the row's inset from the edge in either direction, clear of the title.
    void titleRowLinkKeepsClearOfTheEdges()
    {
        QFETCH(bool, home);
        QFETCH(Qt::LayoutDirection, direction);
        QFETCH(int, width);
        ClearanceTitleRowWidget row({.title = QStringLiteral("Clearance sale"), .isHome = home});
        row.setLayoutDirection(direction);
        row.resize(width, row.heightForWidth(width));
        row.show();
        QVERIFY(QTest::qWaitForWindowExposed(&row));
        const QRect link = row.viewAllButton()->geometry();
        const int inset = home ? 15 : 20;
        // At a width of 400 the home link must lie within pixels 15 to 384 and the shop's within
        // 20 to 379. Both ends are checked, so the rule holds whichever side the link is on.
        QVERIFY2(link.left() >= inset && link.right() <= width - 1 - inset,
                 qPrintable(QStringLiteral("%1..%2 of %3").arg(link.left()).arg(link.right()).arg(width)));
        QVERIFY(!link.intersects(row.titleLabel()->geometry()));
    }

    void cardBadgeStaysClearOfTheHeart_data()
    {
        QTest::addColumn<Qt::LayoutDirection>("direction");
        QTest::addColumn<int>("width");
        for (int width : {344, 900}) {
            QTest::addRow("ltr %d", width) << Qt::LeftToRight << width;
            QTest::addRow("rtl %d", width) << Qt::RightToLeft << width;
        }
    }

    // The discount badge lies on the picture's corner and the heart at the other end, in
    // either direction.
    void cardBadgeStaysClearOfTheHeart()
    {
        QFETCH(Qt::LayoutDirection, direction);
        QFETCH(int, width);
        // The 50 percent discount is what brings the badge up, and without it there would be
        // nothing to place.
        const Product product = productFrom(Json::parse(
            R"({"id":3,"product_type":"physical","current_stock":4,"unit_price":100,"discount":50,"discount_type":"percent"})"));
        ClearanceSaleWidget card(product, true);
        card.setLayoutDirection(direction);
        // The card is two and a half times as wide as it is high, so 344 gives 138 and 900 gives
        // 360.
        card.resize(width, qRound(width / 2.5));
        card.show();
        QVERIFY(QTest::qWaitForWindowExposed(&card));
        QVERIFY(card.badge()->isVisibleTo(&card));
        const QRect badge = card.badge()->geometry();
        const QRect heart = card.favouriteButton()->geometry();
        const QRect picture = card.picture()->geometry();
        QVERIFY2(!badge.intersects(heart), qPrintable(QStringLiteral("badge %1..%2, heart %3..%4")
                                                          .arg(badge.left())
                                                          .arg(badge.right())
                                                          .arg(heart.left())
                                                          .arg(heart.right())));
        QVERIFY(picture.left() <= badge.center().x() && badge.center().x() <= picture.right());
        // From left to right the heart lies to the right of the badge, and from right to left the
        // two change sides.
        QCOMPARE(heart.center().x() > badge.center().x(), direction == Qt::LeftToRight);
    }

    // Two lines of the shop's name and "clearance sale" in the program's font are higher
    // than the bar's 50: the bar grows with them, and "clearance sale" stays above the
    // line under the bar.
    void shopPageTitleStaysInItsBar()
    {
        ClearanceSaleShopProductScreen *screen = openShopScreen();
        QVERIFY(screen);
        ClearanceCustomAppBar *bar = screen->appBar();
        m_nav->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_nav));
        // The labels are found by their object names, so renaming them in the app bar breaks this
        // test.
        auto *sale = bar->findChild<QLabel *>(QStringLiteral("clearanceTitle"));
        auto *name = bar->findChild<QLabel *>(QStringLiteral("shopName"));
        QVERIFY(sale && name);
        // The bar grows to fit its text only when the layout has run, so pending events are
        // handled before it is measured.
        QCoreApplication::processEvents();
        QVERIFY(bar->height() >= ClearanceCustomAppBar::kHeight);
        // Both boxes are converted to the bar's coordinates, since a label's own position is
        // relative to its direct parent.
        const QRect saleBox(sale->mapTo(bar, QPoint(0, 0)), sale->size());
        const QRect nameBox(name->mapTo(bar, QPoint(0, 0)), name->size());
        // The bar's last row of pixels is kept for the line, so the title has to end above height
        // - 1.
        QVERIFY2(saleBox.bottom() < bar->height() - 1,
                 qPrintable(QStringLiteral("title to %1, bar %2 high").arg(saleBox.bottom()).arg(bar->height())));
        QVERIFY(nameBox.top() >= 0);
        QVERIFY(nameBox.bottom() < saleBox.top());
    }

    void ribbonHasItsNotch()
    {
        ClearanceTitleRowWidget row({.title = QString(), .isHome = false});
        row.setLayoutDirection(Qt::LeftToRight);
        row.resize(440, row.heightForWidth(440));
        // The image is brought to plain ARGB32, so that alpha and colour can be read exactly and
        // compared with the constant.
        const QImage ribbon = row.background().convertToFormat(QImage::Format_ARGB32);
        const int w = ribbon.width();
        const int h = ribbon.height();
        // Inside the notch (right edge, half height): clear; in the band: the ribbon's colour.
        QCOMPARE(qAlpha(ribbon.pixel(w - 2, h / 2)), 0);
        QCOMPARE(ribbon.pixel(w / 2, h / 2), QColor::fromRgba(ClearanceTitleRowWidget::kRibbonColor).rgba());
        QVERIFY(qAlpha(ribbon.pixel(0, 0)) < 128); // the rounded corner
    }

    void cardStockAndPrices_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("outOfStock");
        QTest::addColumn<double>("price");
        QTest::addColumn<double>("badgeAmount");
        QTest::addColumn<QString>("badgeType");
        // Stock counts only for physical products: with a stock of 0 the physical one is marked as
        // out of stock and the digital one is not.
        QTest::newRow("physical out of stock")
            << QByteArray("{\"id\":1,\"product_type\":\"physical\",\"current_stock\":0,\"unit_price\":100}") << true << 100.0
            << 0.0 << QString();
        QTest::newRow("digital with no stock")
            << QByteArray("{\"id\":2,\"product_type\":\"digital\",\"current_stock\":0,\"unit_price\":100}") << false << 100.0
            << 0.0 << QString();
        // The clearance discount replaces the product's own and is not added to it: 100 - 20 = 80,
        // where the own 50 percent would give 50.
        QTest::newRow("clearance wins over the own discount")
            << QByteArray("{\"id\":3,\"product_type\":\"physical\",\"current_stock\":4,\"unit_price\":100,\"discount\":50,"
                          "\"discount_type\":\"percent\",\"clearance_sale\":{\"discount_amount\":20,\"discount_type\":\"flat\"}}")
            << false << 80.0 << 20.0 << QStringLiteral("flat");
        // A clearance amount of 0 does not count as a discount, so the own 15 percent applies and
        // the price is 85. The badge must take its amount and type from the same source as the
        // price.
        QTest::newRow("clearance of 0: the own discount, price and badge alike")
            << QByteArray("{\"id\":4,\"product_type\":\"physical\",\"current_stock\":4,\"unit_price\":100,\"discount\":15,"
                          "\"discount_type\":\"percent\",\"clearance_sale\":{\"discount_amount\":0,\"discount_type\":\"percentage\"}}")
            << false << 85.0 << 15.0 << QStringLiteral("percent");
    }

    void cardStockAndPrices()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, outOfStock);
        QFETCH(double, price);
        QFETCH(double, badgeAmount);
        QFETCH(QString, badgeType);
        const ShopConfiguration *splash = navigatorKey.currentContext()->read<ShopConfiguration>();
        const Product product = productFrom(Json::parse(json.toStdString()));
        ClearanceSaleWidget card(product, false);
        card.resize(344, 138);
        QCOMPARE(card.outOfStockLabel() != nullptr, outOfStock);
        if (outOfStock)
            QCOMPARE(card.outOfStockLabel()->text(), getTranslated("out_of_stock"));
        // The expected text is made with the same converter and configuration as the card's, so
        // the test checks the amount and does not depend on the currency format.
        QCOMPARE(card.priceLabel()->text(), PriceConverter::convertPrice(splash, Money::fromDouble(price)));
        const QString badge =
            badgeType.isEmpty() ? QString() : PriceConverter::percentageCalculation(splash, Money::fromDouble(badgeAmount), badgeType);
        QCOMPARE(card.badge()->text(), badge);
        QCOMPARE(card.badge()->isHidden(), badge.isEmpty());
        // The old price is struck through only beside a discount, so it comes and goes together
        // with the badge.
        QCOMPARE(card.struckPriceLabel()->isHidden(), badge.isEmpty());
        if (!badge.isEmpty())
            QCOMPARE(card.struckPriceLabel()->text(), PriceConverter::convertPrice(splash, 100));
        // These products have no rating, and the card shows 0.0 for that and not an empty label.
        QCOMPARE(card.ratingLabel()->text(), QStringLiteral("0.0"));
    }

    void selectedCardStandsOut()
    {
        // The products are in place before the section is built, so it shows them at once and no
        // notification is needed.
        shop()->clearanceProductModel = readRecord<ProductModel>(JsonValue(page(1, 3, 10)));
        ClearanceShopListWidget section(QStringLiteral("7"));
        section.resize(400, 400);
        section.show();
        QVERIFY(QTest::qWaitForWindowExposed(&section));
        QCOMPARE(section.shown(), ClearanceShopListWidget::Shown::products);
        QCOMPARE(section.bandColor(), WidgetStyle::theme(&section).colorScheme.onSecondary);
        QVERIFY(section.carousel()->options().autoPlay);
        QCOMPARE(section.carousel()->options().autoPlayInterval, std::chrono::milliseconds(4000));
        QVERIFY(section.carousel()->isAutoPlayRunning());
        // Turned by hand from here on.
        section.carousel()->setAutoPlay(false);
        // Before the first page change no card is selected.
        QVERIFY(!section.cards().isEmpty());
        // Cards that are not selected have a margin above and below, which makes them lower than
        // the selected one.
        for (ClearanceSaleWidget *card : section.cards())
            QCOMPARE(card->verticalMargin(), qreal(ClearanceSaleWidget::kUnselectedMargin));
        section.carousel()->nextPage();
        // A page change in the carousel must reach the shop controller. The selection is kept
        // there as a position, and it has no value until the first change.
        QTRY_COMPARE(shop()->selectedIndex, std::optional<int>(1));
        ClearanceSaleWidget *selected = qobject_cast<ClearanceSaleWidget *>(section.carousel()->pageWidget(1));
        QVERIFY(selected);
        QVERIFY(selected->isSelected());
        // The margin may reach 0 a little after the selection changes, so it is waited for. With
        // no margin left, the frame fills the card's whole height.
        QTRY_COMPARE(selected->verticalMargin(), qreal(0));
        QCOMPARE(selected->frameRect().height(), selected->height());
        for (ClearanceSaleWidget *card : section.cards())
            if (card != selected)
                QVERIFY(!card->isSelected());
        // An empty list hides the whole section.
        shop()->clearanceProductModel = readRecord<ProductModel>(JsonValue(page(1, 0, 10)));
        shop()->notifyListeners();
        QCOMPARE(section.shown(), ClearanceShopListWidget::Shown::nothing);
        QVERIFY(section.placeholder()->isHidden());
    }

    // ---- A guest's way through a shop's clearance sale ------------------------------

    void guestSearchesFiltersAndPages()
    {
        // Each kind of request has its own ids and total: 400 and 23 for the filter, 300 and 3 for
        // a search, 100 and 12 for the shop's own list. The filter is tested first, so it is
        // recognised whatever search text it carries.
        m_backend.on("GET", kShopProducts, [](const RecordedRequest &request) {
            const int offset = request.queryValue(QStringLiteral("offset")).toInt();
            if (request.queryValue(QStringLiteral("category")) == QLatin1String("[4,41]"))
                return FakeResponse::json(page(offset, 23, 10, 400));
            if (!request.queryValue(QStringLiteral("search")).isEmpty())
                return FakeResponse::json(page(offset, 3, 10, 300));
            return FakeResponse::json(page(offset, 12, 10, 100));
        });
        loadSelectionLists(7);
        shop()->shopName = QStringLiteral("Seventh Shop");
        // The first page is loaded once and serves both the overview's section and the page behind
        // its link.
        QCoro::waitFor(shop()->getClearanceShopProductList(QStringLiteral("1"), QStringLiteral("7")));
        // The overview's clearance section: "view all".
        auto *overview = new ClearanceShopListWidget(QStringLiteral("7"));
        m_nav->push(overview, QStringLiteral("TopSellerProductScreen"));
        m_nav->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_nav));
        QCOMPARE(overview->shown(), ClearanceShopListWidget::Shown::products);
        overview->titleRow()->viewAllButton()->click();
        auto *screen = qobject_cast<ClearanceSaleShopProductScreen *>(m_nav->topPage());
        QVERIFY(screen);
        QCOMPARE(screen->sellerId(), QStringLiteral("7"));
        // Ten of the twelve products are on show, since only the first page has been loaded.
        QTRY_COMPARE(gridOf(screen)->grid()->itemCount(), 10);

        // A search.
        QTest::keyClicks(screen->searchBar()->textField(), QStringLiteral("lamp"));
        QTest::mouseClick(screen->searchBar()->searchButton(), Qt::LeftButton);
        QTRY_COMPARE(gridOf(screen)->grid()->itemCount(), 3);
        QTest::mouseClick(screen->searchBar()->searchButton(), Qt::LeftButton); // closed again
        // Closing the search brings the shop's own list back with its first 10 products.
        QTRY_COMPARE(gridOf(screen)->grid()->itemCount(), 10);

        // The filter: one category.
        QTest::mouseClick(screen->searchBar()->filterButton(), Qt::LeftButton);
        ClearanceProductFilterDialog *sheet = screen->searchBar()->openSheet();
        QVERIFY(sheet);
        QTest::mouseClick(sheet->rowTitled(QStringLiteral("Four")), Qt::LeftButton);
        // Ticking a category makes the rows of its sub-categories appear in the sheet, and the new
        // row may take a moment to come.
        QTRY_VERIFY(sheet->rowTitled(QStringLiteral("Sub 41")));
        QTest::mouseClick(sheet->applyButton(), Qt::LeftButton);
        QTRY_VERIFY(shop()->isFilterApplied);
        QVERIFY(!m_nav->hasOverlay());
        // The item count alone would not prove the change, as the shop's own list also showed 10.
        // The first id, 400, shows that these are the filter's products.
        QTRY_COMPARE(gridOf(screen)->grid()->itemCount(), 10);
        QCOMPARE(idsOf(shop()->clearanceSearchProductModel).first(), qint64(400));

        // To the end: 23 products in three pages.
        QVERIFY(pageToTheEnd(gridOf(screen), [screen] { return gridOf(screen)->grid()->itemCount() >= 23; }));
        QTRY_COMPARE(gridOf(screen)->grid()->itemCount(), 23);
        // First pages are left out because the plain search sent one without a category. Each
        // further page belongs to the filter and must repeat its category.
        for (const RecordedRequest &r : shopSearches())
            if (r.queryValue(QStringLiteral("offset")) != QLatin1String("1"))
                QCOMPARE(r.queryValue(QStringLiteral("category")), QStringLiteral("[4,41]"));
    }

private:
    // The backend lives as long as the test object, across all the tests, while the navigator is
    // made in init and deleted in cleanup for each one.
    FakeBackend m_backend;
    Navigator *m_nav = nullptr;
};

// The macro supplies the program's entry point for this class. The moc file is included after it
// because the class with Q_OBJECT is declared in a source file and not in a header.
QORVEL_TEST_MAIN(TestClearanceSale)
#include "tst_clearance_sale.moc"
