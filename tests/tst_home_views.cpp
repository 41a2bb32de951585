// The product list screens and the home's product sections, offscreen, fed through
// the fake backend.
#include "app_context.h"
#include "common/basewidget/carousel_widget.h"
#include "common/basewidget/link_button_widget.h"
#include "common/basewidget/paging_footer.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/no_internet_screen_widget.h"
#include "common/basewidget/plain_scroll_area.h"
#include "common/basewidget/staggered_grid_view.h"
#include "common/basewidget/custom_image_widget.h"
#include "common/basewidget/shimmer_widget.h"
#include "common/basewidget/title_row_widget.h"
#include "common/basewidget/widget_style.h"
#include "fake_backend.h"
#include "common/shimmer/recommended_product_shimmer.h"
#include "features/product/controllers/product_controller.h"
#include "features/product/product_routes.h"
#include "features/product/screens/all_product_screen.h"
#include "features/product/screens/most_searching_product_list_widget.h"
#include "features/product/widgets/fitted_product_card.h"
#include "features/product/widgets/home_category_product_item_widget.h"
#include "features/product/widgets/home_category_product_widget.h"
#include "features/product/widgets/latest_product_list_widget.h"
#include "features/product/widgets/paged_product_grid.h"
#include "features/product/widgets/product_list_widget.h"
#include "common/product/product_shimmer.h"
#include "features/product/widgets/product_widget.h"
#include "common/product/product_card_parts.h"
#include "features/product/widgets/recommended_product_widget.h"
#include "common/product/slider_product_shimmer_widget.h"
#include "data/datasource/remote/dio/dio_client.h"
#include "di_container.h"
#include "helper/json_full.h"
#include "painted_texts.h"
#include "screen_test_program.h"
#include "test_env.h"

#include <QCoro/QCoroTask>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Gives the JSON of one product as the backend would send it. An empty name becomes "Product "
// plus the id, so id 7 is "Product 7" with slug "product-7" and price 70. There is no "rating",
// "reviews_count" or "thumbnail" key; a test that needs one adds it to the result.
Json productJson(int id, const std::string &name = {})
{
    return {{"id", id}, {"name", name.empty() ? "Product " + std::to_string(id) : name},
            {"slug", "product-" + std::to_string(id)}, {"unit_price", 10 * id}, {"discount", 0},
            {"discount_type", "flat"}, {"current_stock", 5}, {"product_type", "physical"}};
}

// Goes through JSON text because Json and the JsonDocument that readRecord() takes are different
// types. A record that can't be read comes back as a default Product, so a mistake in the JSON
// shows up later in a test's checks, not here.
Product product(const Json &json)
{
    std::optional<Product> read = readRecord<Product>(JsonDocument::parse(QByteArray::fromStdString(json.dump())).value());
    return read.value_or(Product());
}

// The ids run from first to first + count - 1, so products(1, 4) gives 1, 2, 3 and 4. Tests tell
// products apart by these ids.
std::vector<Product> products(int first, int count)
{
    std::vector<Product> list;
    for (int id = first; id < first + count; ++id)
        list.push_back(product(productJson(id)));
    return list;
}

// Builds one answer of a paged product list. The offset is a page number counted from 1, not a row
// number, and total is independent of count: page(3, 25, 21, 5) is the last page, with ids 21 to
// 25 out of 25. The limit stays 10 even on a short page.
Json page(int offset, int total, int first, int count)
{
    Json body = {{"total_size", total}, {"limit", 10}, {"offset", offset}, {"products", Json::array()}};
    for (int id = first; id < first + count; ++id)
        body["products"].push_back(productJson(id));
    return body;
}

// A product without an id gives -1 instead of being left out, so the result keeps the length and
// order of the list and a lost id fails the comparison.
QList<qint64> idsOf(const std::vector<Product> &list)
{
    QList<qint64> ids;
    for (const Product &p : list)
        ids << p.id.value_or(-1);
    return ids;
}

// A list in a scroll area small enough to scroll, scrolled to its very end.
struct ScrolledList
{
    QWidget content;
    // Owned by this struct and deleted in its destructor. The list widget keeps no separate owner
    // here: its parent is the holder that was handed to the scroll area.
    QScrollArea *area;
    ProductListWidget *list;

    // The scroll area is made before the list because the list takes it as an argument. At 400
    // wide the grid has two columns, so ten products make five rows, which have to be taller than
    // 300 for toEnd() to work.
    explicit ScrolledList(ProductType type)
    {
        auto *holder = new QWidget;
        auto *layout = new QVBoxLayout(holder);
        area = plainScrollArea(holder, true);
        list = new ProductListWidget(false, type, area, holder);
        layout->addWidget(list);
        area->resize(400, 300);
        area->show();
    }
    ~ScrolledList() { delete area; }

    // Waits for the layout to give the bar a range, then steps to one before the end and on to the
    // end. QScrollBar signals only a changed value, so a bar that already stands at its maximum
    // would stay silent without the step back. That makes repeated calls count as new arrivals at
    // the end.
    void toEnd()
    {
        QScrollBar *bar = area->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 0);
        bar->setValue(bar->maximum() - 1);
        bar->setValue(bar->maximum());
    }
};

} // namespace

// The backend runs for the whole test program, while the navigator and the controller pointer are
// set anew around each test and each data row. Tests either let the controller load through the
// backend or write its public lists directly and call notifyListeners(), which is what makes views
// that already exist redraw.
class TestHomeViews : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this once before everything else, and a failure here keeps the test functions
    // from running. The backend has to be started before it is passed to the test program.
    void initTestCase()
    {
        QVERIFY(m_backend.start());
        QString error;
        QVERIFY2(ScreenTestProgram::start(m_backend, &error), qPrintable(error));
    }

    // Runs before each test function and each of its data rows. The navigator comes first because
    // the controller is read from the context that navigatorKey then points to.
    void init()
    {
        m_nav = ScreenTestProgram::freshNavigator(m_backend);
        m_products = navigatorKey.currentContext()->read<ProductController>();
    }

    // Runs after each data row, also when the row failed. The views are locals of the test
    // functions, or are deleted there, so they are gone before the navigator is.
    void cleanup()
    {
        delete m_nav;
        navigatorKey.reset();
    }

    // 25 products make 3 pages of 10: from page 3 nothing more is asked for; from page 2
    // page 3 once, with the ring under the grid until it is in.
    void tabListPagesToItsLastPage()
    {
        // Page 3 starts at (3 - 1) * 10 + 1 = 21 and holds the last 5 of 25 products. The 100 ms
        // delay keeps the request open long enough for the test to see the loading state.
        m_backend.on("GET", QStringLiteral("/api/v1/products/new-arrival"), [](const RecordedRequest &request) {
            const int offset = request.queryValue(QStringLiteral("offset")).toInt();
            FakeResponse response = FakeResponse::json(page(offset, 25, (offset - 1) * 10 + 1, offset == 3 ? 5 : 10));
            response.delayMs = 100;
            return response;
        });
        // Pages 1 and 2 as the home loads them.
        QCoro::waitFor(m_products->getLatestProductList(1));
        QCoro::waitFor(m_products->getLatestProductList(2));
        QCOMPARE(m_products->latestPages().adopted(), 2);
        QCOMPARE(m_products->latestProductList->size(), size_t(20));
        ScrolledList view(ProductType::newArrival);
        QCOMPARE(view.list->grid()->itemCount(), 20);
        // Drops the records of pages 1 and 2, so that the first recorded request further down is
        // the one the scroll caused. The client-side count starts fresh too, as it is attached
        // only now.
        m_backend.clearRequests();
        const auto sent = SentRequests::attachTo(sl.get<DioClient>()->transport());
        view.toEnd();
        // Checked without waiting: the load has to start inside the scroll signal itself. The
        // answer can't arrive in between, since it is delayed and no event loop runs before this
        // line.
        QVERIFY(m_products->isLoading);
        QVERIFY(view.list->isBottomLoaderShown());
        // Reaching the end again while the page loads asks for nothing more.
        view.list->onScrolledToEnd();
        QTRY_VERIFY(!m_products->isLoading);
        QVERIFY(!view.list->isBottomLoaderShown());
        QCOMPARE(sent->countTo(QStringLiteral("/api/v1/products/new-arrival")), 1);
        // QList::value(0) gives a default request if none was recorded, so a missing request fails
        // the comparison instead of reading past the end.
        QCOMPARE(m_backend.requestsTo(QStringLiteral("/api/v1/products/new-arrival")).value(0).queryValue(
                     QStringLiteral("offset")),
                 QStringLiteral("3"));
        QCOMPARE(m_products->latestProductList->size(), size_t(25));
        // The controller's list and the grid are checked separately, and the grid is given time to
        // follow the controller.
        QTRY_COMPARE(view.list->grid()->itemCount(), 25);
        // Page 3 of 3: the end asks for nothing more.
        QCOMPARE(m_products->latestPages().adopted(), 3);
        view.toEnd();
        QVERIFY(!m_products->isLoading);
        QCOMPARE(sent->countTo(QStringLiteral("/api/v1/products/new-arrival")), 1);
    }

    // A page that fails is asked again, never skipped: page 2 fails once, a retry row
    // stands under the grid, and the next scroll (or the row) asks page 2 again, once
    // however often the end is reached while it loads; then page 3. Every page comes
    // once, in order.
    void failedPageIsAskedAgain_data()
    {
        // Both rows expect the same requests and products. They differ only in what asks for page
        // 2 the second time.
        QTest::addColumn<bool>("byRetryRow");
        QTest::newRow("next scroll") << false;
        QTest::newRow("retry row") << true;
    }

    // Follows page 2 through failure, retry and success, then page 3. The request log has to read
    // 2, 2, 3 and the ids 1 to 30 in order, which would break if a failed page were counted as
    // loaded or a page were added twice.
    void failedPageIsAskedAgain()
    {
        QFETCH(bool, byRetryRow);
        const QString path = QStringLiteral("/api/v1/products/new-arrival");
        // The count sits behind a shared pointer because the handler's captures are const, and so
        // that copies of the handler share one count.
        auto failures = std::make_shared<int>(1);
        m_backend.on("GET", path, [failures](const RecordedRequest &request) {
            const int offset = request.queryValue(QStringLiteral("offset")).toInt();
            // Only the first request for page 2 gets the 500 answer. It brings the count to 0, so
            // the retry falls through to the normal answer below.
            if (offset == 2 && *failures > 0) {
                --*failures;
                return FakeResponse::json(Json{{"message", "down"}}, 500);
            }
            FakeResponse response = FakeResponse::json(page(offset, 30, (offset - 1) * 10 + 1, 10));
            // Only page 2 is slow, because the repeated asks further down have to fall into the
            // time it is loading.
            response.delayMs = offset == 2 ? 100 : 0;
            return response;
        });
        QCoro::waitFor(m_products->getLatestProductList(1));
        ScrolledList view(ProductType::newArrival);
        m_backend.clearRequests();
        const auto sent = SentRequests::attachTo(sl.get<DioClient>()->transport());
        view.toEnd();
        QTRY_VERIFY(view.list->isRetryShown());
        QVERIFY(!m_products->isLoading);
        QCOMPARE(m_products->latestProductList->size(), size_t(10));
        // The controller remembers which page failed, and the list still holds just page 1. The
        // next ask therefore starts from 2 and not from 3.
        QCOMPARE(m_products->latestPages().failed(), std::optional<int>(2));

        if (byRetryRow)
            view.list->footer()->retryButton()->click();
        else
            view.toEnd();
        QVERIFY(m_products->isLoading);
        QVERIFY(!view.list->isRetryShown());
        // The end again, twice, while page 2 loads: still one request.
        view.list->onScrolledToEnd();
        // This asks directly, past the scroll handling, so the guard against a second request has
        // to hold on both ways in.
        view.list->askForNextPage();
        QTRY_COMPARE(m_products->latestProductList->size(), size_t(20));
        // Two in all: the failed request and the retry. The two extra asks above added none.
        QCOMPARE(sent->countTo(path), 2);
        // Page 3 can be asked for only once the load of page 2 has ended, since reaching the end
        // during a load is ignored.
        QTRY_VERIFY(!m_products->isLoading);
        view.toEnd();
        QTRY_COMPARE(m_products->latestProductList->size(), size_t(30));
        QTRY_VERIFY(!m_products->isLoading);
        QList<qint64> expected;
        for (int id = 1; id <= 30; ++id)
            expected << id;
        QCOMPARE(idsOf(*m_products->latestProductList), expected);
        QStringList offsets;
        for (const RecordedRequest &request : m_backend.requestsTo(path))
            offsets << request.queryValue(QStringLiteral("offset"));
        QCOMPARE(offsets, (QStringList{"2", "2", "3"}));
        QCOMPARE(sent->countTo(path), 3);
        QVERIFY(!view.list->isRetryShown());
    }

    // The home tab's first load failed (empty, still "first loading"): the featured
    // list shows and pages on its own.
    void featuredPagesWithoutTheTabList()
    {
        m_backend.on("GET", QStringLiteral("/api/v1/products/featured"), [](const RecordedRequest &request) {
            const int offset = request.queryValue(QStringLiteral("offset")).toInt();
            return FakeResponse::json(page(offset, 25, (offset - 1) * 10 + 1, 10));
        });
        // Puts the tab list into the state that could mislead the featured list: empty, with
        // firstLoading still true. If the view looked at either of them, it would show the loading
        // grid or stop paging.
        m_products->latestProductList = std::vector<Product>();
        m_products->firstLoading = true;
        QCoro::waitFor(m_products->getFeaturedProductList(QStringLiteral("1")));
        QCOMPARE(m_products->featuredProductList->size(), size_t(10));
        ScrolledList view(ProductType::featuredProduct);
        QVERIFY(view.list->shimmer()->isHidden());
        QVERIFY(!view.list->grid()->isHidden());
        QCOMPARE(view.list->grid()->itemCount(), 10);
        view.toEnd();
        QTRY_COMPARE(m_products->featuredProductList->size(), size_t(20));
        QCOMPARE(m_backend.requestsTo(QStringLiteral("/api/v1/products/featured")).last().queryValue(
                     QStringLiteral("offset")),
                 QStringLiteral("2"));
        // Lets the load finish before the view and then the navigator are torn down.
        QTRY_VERIFY(!m_products->isLoading);
    }

    void ownListDecidesTheLoadingGrid_data()
    {
        QTest::addColumn<int>("typeValue");
        QTest::newRow("latest") << int(ProductType::latestProduct);
        QTest::newRow("just for you") << int(ProductType::justForYou);
        QTest::newRow("featured") << int(ProductType::featuredProduct);
    }

    // Takes one view through three states of its list: not loaded yet (loading grid), four
    // products (grid) and loaded but empty (the empty view). firstLoading stays true throughout,
    // so only the list itself can make the difference. The first check relies on the lists being
    // unset when the test starts.
    void ownListDecidesTheLoadingGrid()
    {
        QFETCH(int, typeValue);
        const auto type = ProductType(typeValue);
        m_products->firstLoading = true;
        ScrolledList view(type);
        QVERIFY(!view.list->shimmer()->isHidden());
        // All three lists are filled whatever the row, so the one the view shows is among them.
        m_products->lProductList = products(1, 4);
        m_products->justForYouProductList = products(1, 4);
        m_products->featuredProductList = products(1, 4);
        m_products->notifyListeners();
        QVERIFY(view.list->shimmer()->isHidden());
        QCOMPARE(view.list->grid()->itemCount(), 4);
        m_products->lProductList = std::vector<Product>();
        m_products->justForYouProductList = std::vector<Product>();
        m_products->featuredProductList = std::vector<Product>();
        m_products->notifyListeners();
        QVERIFY(!view.list->emptyView()->isHidden());
        QVERIFY(view.list->grid()->isHidden());
    }

    void latestAndJustForYouNeverPage_data()
    {
        QTest::addColumn<int>("typeValue");
        QTest::newRow("latest") << int(ProductType::latestProduct);
        QTest::newRow("just for you") << int(ProductType::justForYou);
    }

    // The tab list is set up with 10 of 100 products, so it has more pages to offer. A view that
    // used its paging state by mistake would send a request at the end of the scroll. The view's
    // own 30 products also exceed one page, so their number alone must not start paging either.
    void latestAndJustForYouNeverPage()
    {
        QFETCH(int, typeValue);
        const auto type = ProductType(typeValue);
        m_products->latestProductList = products(1, 10);
        m_products->latestTotalSize = 100;
        m_products->firstLoading = false;
        m_products->lProductList = products(1, 30);
        m_products->justForYouProductList = products(1, 30);
        m_products->notifyListeners();
        const auto sent = SentRequests::attachTo(sl.get<DioClient>()->transport());
        ScrolledList view(type);
        view.toEnd();
        view.list->onScrolledToEnd();
        QVERIFY(!m_products->isLoading);
        // No path at all may have been asked for, not just the view's own one.
        QCOMPARE(sent->paths(), QStringList());
    }

    // The same products read again in the other language (same ids, other names) are
    // another list: the cards on show are drawn anew, not kept with the names left.
    void theSameProductsInAnotherLanguageAreDrawnAgain_data()
    {
        QTest::addColumn<int>("typeValue");
        QTest::newRow("the home's tab list") << int(ProductType::newArrival);
        QTest::newRow("featured") << int(ProductType::featuredProduct);
    }

    void theSameProductsInAnotherLanguageAreDrawnAgain()
    {
        QFETCH(int, typeValue);
        const auto type = ProductType(typeValue);
        // Keeps ids 1 and 2 and changes only the names, "Desk Lamp" and "Desk Lamp 2" for
        // instance. A comparison by id or by length would call the two lists equal and leave the
        // old cards standing.
        const auto named = [](const std::string &first) {
            std::vector<Product> list{product(productJson(1, first)), product(productJson(2, first + " 2"))};
            return list;
        };
        m_products->latestProductList = named("Desk Lamp");
        m_products->featuredProductList = named("Desk Lamp");
        m_products->firstLoading = false;
        m_products->notifyListeners();
        ScrolledList view(type);
        QTRY_VERIFY(paintedTexts(view.list).contains(QStringLiteral("Desk Lamp")));

        m_products->latestProductList = named("مصباح مكتب");
        m_products->featuredProductList = named("مصباح مكتب");
        m_products->notifyListeners();
        QTRY_VERIFY(paintedTexts(view.list).contains(QStringLiteral("مصباح مكتب")));
        // Needs no wait of its own, since the line before has waited until the new name was
        // painted.
        QVERIFY(!paintedTexts(view.list).contains(QStringLiteral("Desk Lamp")));
        QCOMPARE(view.list->grid()->itemCount(), 2);
    }

    // The number of columns doesn't simply grow with the width: 2 at 400, 3 from 700 to 1099, and
    // 2 again at 1280. Of the titles, newArrival and latestProduct share one key.
    void columnsAndTitles()
    {
        QCOMPARE(ProductListWidget::columnsFor(400), 2);
        QCOMPARE(ProductListWidget::columnsFor(700), 3);
        QCOMPARE(ProductListWidget::columnsFor(1099), 3);
        QCOMPARE(ProductListWidget::columnsFor(1280), 2);
        QCOMPARE(QString(AllProductScreen::titleKeyFor(ProductType::featuredProduct)), QStringLiteral("featured_product"));
        QCOMPARE(QString(AllProductScreen::titleKeyFor(ProductType::justForYou)), QStringLiteral("just_for_you"));
        QCOMPARE(QString(AllProductScreen::titleKeyFor(ProductType::latestProduct)), QStringLiteral("latest_product"));
        QCOMPARE(QString(AllProductScreen::titleKeyFor(ProductType::newArrival)), QStringLiteral("latest_product"));
    }

    void latestCarouselGeometry_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<qreal>("fraction");
        QTest::newRow("phone") << 400 << 320 << 0.65;
        QTest::newRow("tablet") << 1000 << 580 << 0.5;
        QTest::newRow("desktop") << 1280 << 320 << 0.27;
    }

    // The fraction is the centred card's share of the width: 400 * 0.65 = 260, 1000 * 0.5 = 500,
    // and 1280 * 0.27 = 345.6, cut to 345 by the int cast. The height column is an upper bound;
    // the carousel takes the card's own height when that is smaller.
    void latestCarouselGeometry()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(qreal, fraction);
        QCOMPARE(LatestProductListWidget::carouselHeightFor(width), height);
        QCOMPARE(LatestProductListWidget::viewportFractionFor(width), fraction);
        m_products->lProductList = products(1, 5);
        LatestProductListWidget view;
        view.resize(width, 700);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QCOMPARE(view.shownView(), view.column());
        // No higher than the centred card: no empty band under the cards.
        const int cardHeight = ProductWidget::cardHeight(int(width * fraction), 1, false);
        QCOMPARE(view.carousel()->options().height, std::optional<int>(qMin(height, cardHeight)));
        QCOMPARE(view.carousel()->options().viewportFraction, fraction);
        QVERIFY(view.carousel()->isEndless());
        QVERIFY(!view.carousel()->options().autoPlay);
        QVERIFY(view.carousel()->options().enlargeCenterPage);
        QCOMPARE(view.carousel()->currentPage(), 0);
    }

    // One view passes through its three states: the placeholder while the list is unset, a third
    // view with height 0 when the list is empty, and the column once there are products. The
    // height has to drop to 0 so that an empty section leaves no gap in the home.
    void latestPlaceholderNothingAndViewAll()
    {
        LatestProductListWidget view;
        QCOMPARE(view.shownView(), static_cast<QWidget *>(view.placeholder()));
        m_products->lProductList = std::vector<Product>();
        m_products->notifyListeners();
        QVERIFY(view.shownView() != view.column() && view.shownView() != view.placeholder());
        QCOMPARE(view.height(), 0);
        m_products->lProductList = products(1, 3);
        m_products->notifyListeners();
        QCOMPARE(view.shownView(), view.column());
        view.titleRow()->viewAllButton()->click();
        QCOMPARE(m_nav->topRouteName(), ProductRoutes::allProduct);
        auto *screen = qobject_cast<AllProductScreen *>(m_nav->topPage());
        QVERIFY(screen);
        QCOMPARE(screen->productType(), ProductType::latestProduct);
        // The opened screen shows the same three products at once, as it reads the list the
        // controller already holds.
        QCOMPARE(screen->list()->grid()->itemCount(), 3);
    }

    // The top-up answer repeats two of the block's products and adds three: the two
    // take their places, the three follow.
    void categoryTopUpMerges()
    {
        // The repeats stand between new products on purpose. Ids 2, 7, 3, 8, 9 merged into 1 to 4
        // give 1, 2, 3, 4, 7, 8, 9: a known id is replaced where it stands, and new ones are
        // appended in the order of the answer.
        Json answer = Json::array({productJson(2, "Two again"), productJson(7), productJson(3, "Three again"),
                                   productJson(8), productJson(9)});
        m_backend.onJson("GET", QStringLiteral("/api/v1/categories/products/5"), answer);
        HomeCategoryProduct block;
        block.id = 5;
        block.name = QStringLiteral("Kitchen");
        block.products = products(1, 4);
        const auto sent = SentRequests::attachTo(sl.get<DioClient>()->transport());
        HomeCategoryProductItemWidget item(block, true);
        item.resize(400, 600);
        QCOMPARE(item.cards().size(), 4);
        // A position set by code is no shopper's scroll.
        item.strip()->horizontalScrollBar()->setValue(10);
        QCOMPARE(sent->paths(), QStringList());
        // triggerAction() emits actionTriggered as a click on the bar does, while setValue() emits
        // only valueChanged. This is how the tests stand in for a shopper's scroll.
        item.strip()->horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QVERIFY(item.isLoading());
        // mergedList() is set only once an answer has been merged, so it marks the end of a
        // successful top-up. isLoading() alone would also be false after a failure.
        QTRY_VERIFY(item.mergedList().has_value());
        QVERIFY(!item.isLoading());
        QCOMPARE(idsOf(item.products()), (QList<qint64>{1, 2, 3, 4, 7, 8, 9}));
        QCOMPARE(item.products()[1].name, std::optional<QString>(QStringLiteral("Two again")));
        QCOMPARE(item.products()[2].name, std::optional<QString>(QStringLiteral("Three again")));
        QCOMPARE(item.cards().size(), 7);
        const QList<RecordedRequest> requests = m_backend.requestsTo(QStringLiteral("/api/v1/categories/products/5"));
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests[0].rawQuery, QStringLiteral("guest_id=1"));
        // The controller's own lists stay as they were.
        QVERIFY(m_products->brandOrCategoryProductList.empty());
        // Topped up once: further scrolls ask for nothing.
        item.strip()->horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(sent->countTo(QStringLiteral("/api/v1/categories/products/5")), 1);
    }

    // Products without an id count as one and the same entry. The later one takes the place of the
    // earlier at index 0, and the product with id 2 follows, which makes two entries and not
    // three.
    void mergeKeepsOneEntryWithoutId()
    {
        Product noId = product(productJson(1));
        noId.id.reset();
        Product other = noId;
        other.name = QStringLiteral("Later");
        const std::vector<Product> merged = mergeProductsById({noId, product(productJson(2))}, {other});
        QCOMPARE(merged.size(), size_t(2));
        QCOMPARE(merged[0].name, std::optional<QString>(QStringLiteral("Later")));
    }

    // A failed top-up leaves no merged list, so products() still gives the block's own four and
    // the next scroll asks again. A success, by contrast, ends the asking for good.
    void categoryTopUpRetriesAfterFailure()
    {
        m_backend.onJson("GET", QStringLiteral("/api/v1/categories/products/5"), Json{{"message", "down"}}, 500);
        HomeCategoryProduct block;
        block.id = 5;
        block.products = products(1, 4);
        const auto sent = SentRequests::attachTo(sl.get<DioClient>()->transport());
        HomeCategoryProductItemWidget item(block, true);
        item.strip()->horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QTRY_VERIFY(!item.isLoading());
        QVERIFY(!item.mergedList());
        QCOMPARE(idsOf(item.products()), (QList<qint64>{1, 2, 3, 4}));
        item.strip()->horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(sent->countTo(QStringLiteral("/api/v1/categories/products/5")), 2);
        // Lets the second request finish before the item goes out of scope.
        QTRY_VERIFY(!item.isLoading());
    }

    // The blocks keep their positions under "home-category-" + id; a restored
    // position is no scroll of the shopper's.
    void restoredPositionAsksNothing()
    {
        HomeCategoryProduct block;
        block.id = 5;
        block.name = QStringLiteral("Kitchen");
        block.products = products(1, 10);
        m_products->homeCategoryProductList = {block};
        const auto sent = SentRequests::attachTo(sl.get<DioClient>()->transport());
        HomeCategoryProductWidget blocks(true);
        blocks.resize(400, 800);
        blocks.show();
        QVERIFY(QTest::qWaitForWindowExposed(&blocks));
        QCOMPARE(blocks.items().size(), 1);
        HomeCategoryProductItemWidget *item = blocks.items()[0];
        QCOMPARE(item->positionKey(), QStringLiteral("home-category-5"));
        QScrollBar *bar = item->strip()->horizontalScrollBar();
        // setValue() clamps to the bar's range, so a position of 40 can be set only after the
        // layout has made the strip wide enough.
        QTRY_VERIFY(bar->maximum() > 40);
        bar->setValue(40);
        QCOMPARE(blocks.scrollPosition(QStringLiteral("home-category-5")), std::optional<int>(40));

        // The block drawn anew (another name) stands where it was.
        block.name = QStringLiteral("Kitchenware");
        m_products->homeCategoryProductList = {block};
        m_products->notifyListeners();
        // The bar was taken before the notify, so this relies on the same scroll bar living on
        // through the redraw.
        QCOMPARE(bar->value(), 40);
        // A new item that gets the same position store has to find 40 under its key. The value is
        // waited for because it can be applied only when the new strip has a range.
        HomeCategoryProductItemWidget again(block, true, blocks.positions());
        again.resize(400, 600);
        again.show();
        QTRY_COMPARE(again.strip()->horizontalScrollBar()->value(), 40);
        QCOMPARE(sent->paths(), QStringList());
    }

    // Deletes the blocks while a top-up is on its way. The late answer must neither touch the
    // deleted item nor change the controller's block, which still holds 1 and 2 and not the 9 from
    // the answer.
    void blockGoneMidRequest()
    {
        m_backend.on("GET", QStringLiteral("/api/v1/categories/products/5"), [](const RecordedRequest &) {
            FakeResponse response = FakeResponse::json(Json::array({productJson(9)}));
            // The delay makes sure the widget is deleted before the answer comes.
            response.delayMs = 50;
            return response;
        });
        HomeCategoryProduct block;
        block.id = 5;
        block.products = products(1, 2);
        m_products->homeCategoryProductList = {block};
        m_products->notifyListeners();
        auto *blocks = new HomeCategoryProductWidget(true);
        blocks->items()[0]->strip()->horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QVERIFY(blocks->items()[0]->isLoading());
        delete blocks;
        // A later request of the same kind comes back after the first one.
        std::optional<std::vector<Product>> later = QCoro::waitFor(m_products->getHomeCategoryTopUp(5));
        QVERIFY(later);
        // Both requests reached the backend, the deleted item's as well as the later one.
        QCOMPARE(m_backend.countTo(QStringLiteral("/api/v1/categories/products/5")), 2);
        QCOMPARE(idsOf(m_products->homeCategoryProductList[0].products.value()), (QList<qint64>{1, 2}));
    }

    void categoryGridSizes()
    {
        // At 400: (400 - 48) / 3 = 117; at 1280 the item stops at 240.
        QCOMPARE(HomeCategoryProductItemWidget::itemWidthFor(400), 117);
        QCOMPARE(HomeCategoryProductItemWidget::itemWidthFor(1280), 240);
        // The part of a card that grows with the text scale. The grid is two cards high with 8
        // between them: at width 117 each has 0.78 * 117 = 91.26 for the picture, plus 24, plus
        // this text part. At scale 1.2 only the text part is multiplied.
        const double text = WidgetStyle::fontSizeExtraSmall() * 2.7 + 12 + 18;
        QCOMPARE(HomeCategoryProductItemWidget::gridHeightFor(117, 1.0), int(std::lround((0.78 * 117 + 24 + text) * 2 + 8)));
        QCOMPARE(HomeCategoryProductItemWidget::gridHeightFor(117, 1.2),
                 int(std::lround((0.78 * 117 + 24 + 1.2 * text) * 2 + 8)));
        HomeCategoryProduct block;
        block.id = 1;
        block.name = QStringLiteral("Empty");
        block.products = std::vector<Product>();
        QWidget parent;
        auto *empty = new HomeCategoryProductItemWidget(block, true, nullptr, &parent);
        parent.show();
        // The parent is shown first because a child of a hidden parent is never visible, and the
        // check would then prove nothing. The parent also owns the item and deletes it.
        QVERIFY(!empty->isVisible());
        // The block's title opens the category's products.
        block.products = products(1, 2);
        HomeCategoryProductItemWidget item(block, true);
        item.titleRow()->viewAllButton()->click();
        QCOMPARE(m_nav->topRouteName(), ProductRoutes::brandAndCategoryProduct);
    }

    // Six products on a desktop window fill the row (the cards grow, a third at most);
    // a block that scrolls keeps the cards' own width.
    void categoryGridFillsAWideWindow()
    {
        // Three cards would fill the row at (1040 - 32 - 16) / 3 = 330, but stop at 320. Five
        // would get only (1040 - 32 - 32) / 5 = 195, less than their own 240, so they keep 240 and
        // scroll. Two at 400 fill it with 180 each.
        QCOMPARE(HomeCategoryProductItemWidget::cardWidthFor(1040, 3), 320);
        QCOMPARE(HomeCategoryProductItemWidget::cardWidthFor(1040, 5), 240);
        QCOMPARE(HomeCategoryProductItemWidget::cardWidthFor(400, 3), 117);
        QCOMPARE(HomeCategoryProductItemWidget::cardWidthFor(400, 2), (400 - 32 - 8) / 2);
        HomeCategoryProduct block;
        block.id = 5;
        block.name = QStringLiteral("Kitchen");
        block.products = products(1, 6);
        HomeCategoryProductItemWidget item(block, true);
        item.resize(1040, 1200);
        item.show();
        QVERIFY(QTest::qWaitForWindowExposed(&item));
        QCOMPARE(item.cards().size(), 6);
        // Starts from the opposite edges, so that the loop can only narrow left and widen right.
        // QRect::right() is the last pixel inside the card, hence the + 1.
        int left = item.width();
        int right = 0;
        for (const FittedProductCard *card : item.cards()) {
            left = std::min(left, card->geometry().left());
            right = std::max(right, card->geometry().right() + 1);
        }
        // Three cards of 320 with gaps of 8 take 976 of 1040 and leave 64. Both sides can stay
        // within 40 only if that space is shared between them.
        QVERIFY2(left <= 40 && item.width() - right <= 40, qPrintable(QStringLiteral("%1..%2").arg(left).arg(right)));
        QCOMPARE(item.strip()->horizontalScrollBar()->maximum(), 0);
    }

    void dealCardRatings_data()
    {
        QTest::addColumn<QString>("rating"); // JSON of the "rating" key; empty: no key
        QTest::addColumn<QString>("shown");
        QTest::newRow("no rating") << QString() << QStringLiteral("0.0");
        QTest::newRow("no entries") << QStringLiteral("[]") << QStringLiteral("0.0");
        // The average here is the text "null" in quotes, not a JSON null, so it arrives as a
        // string that is no number. It has to end up as 0.0 like a missing rating.
        QTest::newRow("null average") << QStringLiteral("[{\"average\":\"null\",\"product_id\":1}]")
                                      << QStringLiteral("0.0");
        QTest::newRow("average") << QStringLiteral("[{\"average\":\"4.26\",\"product_id\":1}]")
                                 << QStringLiteral("4.3");
    }

    void dealCardRatings()
    {
        QFETCH(QString, rating);
        QFETCH(QString, shown);
        Json json = productJson(1);
        json["thumbnail"] = "p.png";
        if (!rating.isEmpty())
            json["rating"] = Json::parse(rating.toStdString());
        RecommendedProductWidget view(false);
        QCOMPARE(view.shownView(), static_cast<QWidget *>(view.placeholder()));
        QCOMPARE(view.height(), RecommendedProductShimmer::kHeight);
        m_products->recommendedProduct = product(json);
        // product() returns an empty Product when reading fails. Without this check, a rating that
        // broke the whole record could still pass as "0.0".
        QVERIFY(m_products->recommendedProduct->id);
        m_products->notifyListeners();
        QCOMPARE(view.shownView(), view.card()->parentWidget());
        QCOMPARE(view.ratingLabel()->text(), shown);
        QCOMPARE(view.countLabel()->text(), QStringLiteral("(0)"));
    }

    void dealCardStockAndTap_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("band");
        QTest::newRow("physical") << QStringLiteral("physical") << true;
        QTest::newRow("digital") << QStringLiteral("digital") << false;
    }

    // With no stock left, the band covers the picture of a physical product but not of a digital
    // one. The product is set before the view is built, so no notify is needed.
    void dealCardStockAndTap()
    {
        QFETCH(QString, type);
        QFETCH(bool, band);
        Json json = productJson(7);
        json["current_stock"] = 0;
        json["product_type"] = type.toStdString();
        json["reviews_count"] = 3;
        json["discount"] = 5;
        m_products->recommendedProduct = product(json);
        RecommendedProductWidget view(true);
        // The view is never shown, so isVisible() would be false in both rows. isVisibleTo() tells
        // whether the band would show if the picture did.
        QCOMPARE(view.outOfStockOverlay()->isVisibleTo(view.picture()), band);
        QCOMPARE(view.countLabel()->text(), QStringLiteral("(3)"));
        QVERIFY(!view.struckPriceLabel()->text().isEmpty());
        QVERIFY(view.subHeadingLabel()->isVisibleTo(&view));
        // The whole card is one tap target.
        QTest::mouseClick(view.card(), Qt::LeftButton, {}, QPoint(view.card()->width() / 2, view.card()->height() - 5));
        QCOMPARE(m_nav->topRouteName(), QStringLiteral("ProductDetails"));
    }

    // Covers the grid's way from the loading view to its second page. Page 1 brings ids 1 to 10
    // and page 2 the last five, 11 to 15, so a single trip to the end completes the list.
    void mostSearchedPages()
    {
        m_backend.on("GET", QStringLiteral("/api/v1/products/most-searching"), [](const RecordedRequest &request) {
            const int offset = request.queryValue(QStringLiteral("offset")).toInt();
            return FakeResponse::json(page(offset, 15, (offset - 1) * 10 + 1, offset == 1 ? 10 : 5));
        });
        MostSearchingProductListWidget screen;
        QCOMPARE(screen.productGrid()->shownView(), screen.productGrid()->loadingView());
        QCoro::waitFor(m_products->getMostSearchingProduct(1));
        screen.resize(400, 500);
        screen.show();
        QCOMPARE(screen.productGrid()->shownView(), static_cast<QWidget *>(screen.productGrid()->scrollArea()));
        QScrollBar *bar = screen.productGrid()->scrollArea()->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 0);
        // The bar still stands at 0 here, so one jump to the end is a change and gets signalled;
        // no step back is needed as in toEnd().
        bar->setValue(bar->maximum());
        QTRY_COMPARE(screen.productGrid()->grid()->itemCount(), 15);
    }

private:
    FakeBackend m_backend;
    // Owned by the test: made in init() and deleted in cleanup().
    Navigator *m_nav = nullptr;
    // Not owned. It is read from the navigator's context in init() and is meant for use only until
    // cleanup().
    ProductController *m_products = nullptr;
};

QORVEL_TEST_MAIN(TestHomeViews)
#include "tst_home_views.moc"
