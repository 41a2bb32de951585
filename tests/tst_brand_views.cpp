// The all-brands page and the brand list, offscreen, fed through the fake backend.
#include "app_context.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/paginated_list_view.h"
#include "common/basewidget/staggered_grid_view.h"
#include "data/local/cache_response.h"
#include "data/local/settings_store.h"
#include "di_container.h"
#include "fake_backend.h"
#include "helper/json_full.h"
#include "screen_test_program.h"
#include "features/brand/controllers/brand_controller.h"
#include "features/brand/screens/brands_view.h"
#include "features/brand/widgets/brand_list_widget.h"
#include "features/product/screens/brand_and_category_product_screen.h"
#include "common/basewidget/custom_app_bar_widget.h"
#include "test_env.h"
#include "utill/app_constants.h"

#include <QAction>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>

namespace {

// The caller gives the first id, so a page past the end can be made with count 0: it still has a
// total and an offset, but an empty brands array. The limit of 24 is only reported; count decides
// what is sent.
Json brandPage(int offset, int total, int first, int count)
{
    Json page = {{"total_size", total}, {"limit", 24}, {"offset", offset}, {"brands", Json::array()}};
    for (int id = first; id < first + count; ++id)
        page["brands"].push_back({{"id", id}, {"name", "Brand " + std::to_string(id)}});
    return page;
}

} // namespace

// Runs the brand page and the brand list against one backend that holds fifty brands. The tests
// that need brands load the first page through the controller before they build a view.
class TestBrandViews : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_backend.start());
        QString error;
        QVERIFY2(ScreenTestProgram::start(m_backend, &error), qPrintable(error));
    }

    void init()
    {
        m_nav = ScreenTestProgram::freshNavigator(m_backend);
        // Registered anew for each test. Page 1 gives brands 1 to 24, page 2 gives 25 to 48, and
        // page 3 starts at 49 with 50 - 49 + 1 = 2 left. Page 4 would start at 73, where the count
        // is -22 and qBound lifts it to 0.
        m_backend.on("GET", QStringLiteral("/api/v1/brands"), [](const RecordedRequest &request) {
            const int page = request.queryValue(QStringLiteral("offset")).toInt();
            const int first = (page - 1) * 24 + 1;
            return FakeResponse::json(brandPage(page, 50, first, qBound(0, 50 - first + 1, 24)));
        });
    }

    void cleanup()
    {
        delete m_nav;
        navigatorKey.reset();
    }

    // No list is loaded here, so both forms show their shimmer: 8 cells in the home row, 30 in the
    // grid. The tile size does not grow with the width: 800 gives 120, while 400 and 1280 both
    // give 50.
    void placeholders()
    {
        BrandListWidget home(true);
        QCOMPARE(home.shimmer()->cellCount(), 8);
        QVERIFY(home.shownView() != home.scrollArea());
        BrandListWidget grid(false);
        QCOMPARE(grid.shimmer()->cellCount(), 30);
        QCOMPARE(BrandListWidget::homeTileSize(800), 120);
        QCOMPARE(BrandListWidget::homeTileSize(400), 50);
        QCOMPARE(BrandListWidget::homeTileSize(1280), 50);
    }

    void sortMenuMarks()
    {
        BrandController *brands = navigatorKey.currentContext()->read<BrandController>();
        // Runs the event loop until the answer is in, so the view below is built on a filled list.
        QCoro::waitFor(brands->getBrandList(false));
        BrandsView view;
        QMenu *menu = view.sortMenu();
        const QList<QAction *> actions = menu->actions();
        QCOMPARE(actions.size(), 4);
        // The first entry cannot be chosen, so the three sort orders are actions 1 to 3, with
        // action 1 marked at the start.
        QVERIFY(!actions[0]->isEnabled());
        QVERIFY(actions[1]->isChecked() && !actions[2]->isChecked() && !actions[3]->isChecked());
        actions[3]->trigger();
        QVERIFY(brands->zaChecked);
        // Names are sorted as text, not by number: among "Brand 1" to "Brand 24", "Brand 9" is the
        // last and so comes first from Z to A.
        QCOMPARE(brands->brandList.front()->name, std::optional<QString>(QStringLiteral("Brand 9")));
        // Asked for again, because the marks must follow the controller's state after the sort.
        menu = view.sortMenu();
        QVERIFY(!menu->actions()[1]->isChecked() && menu->actions()[3]->isChecked());
    }

    void gridPagesAtTheEnd()
    {
        BrandController *brands = navigatorKey.currentContext()->read<BrandController>();
        QCoro::waitFor(brands->getBrandList(false));
        BrandsView view;
        view.resize(400, 700);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QCOMPARE(view.list()->shownView(), static_cast<QWidget *>(view.list()->scrollArea()));
        QCOMPARE(view.list()->grid()->itemCount(), 24);
        QScrollBar *bar = view.list()->scrollArea()->verticalScrollBar();
        // The range appears only once the grid is laid out; before that, maximum is 0 and the
        // scroll would change nothing.
        QTRY_VERIFY(bar->maximum() > 0);
        bar->setValue(bar->maximum());
        QTRY_COMPARE(view.list()->grid()->itemCount(), 48);
        QCOMPARE(m_backend.requestsTo(QStringLiteral("/api/v1/brands")).last().queryValue(QStringLiteral("offset")),
                 QStringLiteral("2"));
        // A sort redraws the cells on show.
        bar->setValue(0);
        // Now 48 brands are loaded and "Brand 9" is still the last by text. The bar went back to 0
        // first, so that cell 0 is on show and has to be redrawn.
        brands->sortBrandLis(BrandController::alphabeticallyZa);
        auto *first = qobject_cast<BrandCell *>(view.list()->grid()->itemWidget(0));
        QVERIFY(first);
        QCOMPARE(first->name(), QStringLiteral("Brand 9"));
    }

    // Fifty brands come 24 to a page while the pager counts pages of ten: pages 4 and 5
    // come back empty, and the list still stands past them: no retry row, no page asked
    // twice.
    void emptyLaterPagesEndTheList()
    {
        BrandController *brands = navigatorKey.currentContext()->read<BrandController>();
        QCoro::waitFor(brands->getBrandList(false));
        BrandsView view;
        view.resize(400, 700);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // Forgets the request for page 1 made by getBrandList, so the list compared below starts
        // at "2".
        m_backend.clearRequests();
        PaginatedListView *pager = view.list()->pager();
        QScrollBar *bar = view.list()->scrollArea()->verticalScrollBar();
        // Fifty brands at ten to a page make five pages for the pager. Four visits can fetch 2 to
        // 5; the two left over show that nothing more is asked.
        for (int visit = 0; visit < 6; ++visit) {
            QTRY_VERIFY(!pager->isLoading());
            QTRY_VERIFY(bar->maximum() > 0);
            // An empty page leaves the bar at its maximum, and setting the same value again emits
            // no signal. One step back first makes each visit a real movement.
            bar->setValue(bar->maximum() - 1);
            bar->setValue(bar->maximum());
        }
        QTRY_VERIFY(!pager->isLoading());
        QStringList offsets;
        for (const RecordedRequest &request : m_backend.requestsTo(QStringLiteral("/api/v1/brands")))
            offsets << request.queryValue(QStringLiteral("offset"));
        QCOMPARE(offsets, (QStringList{"2", "3", "4", "5"}));
        QCOMPARE(view.list()->grid()->itemCount(), 50);
        QCOMPARE(brands->pageHeld(), 5);
        QVERIFY(!pager->isRetryShown());
    }

    // On a wide window the cells keep their widest size and the grid stands centred.
    void wideGridKeepsItsCells()
    {
        BrandController *brands = navigatorKey.currentContext()->read<BrandController>();
        QCoro::waitFor(brands->getBrandList(false));
        BrandsView view;
        view.resize(1280, 800);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        StaggeredGridView *grid = view.list()->grid();
        // Waits for a layout in which four of the widest cells leave space over; otherwise the
        // centring could not be seen.
        QTRY_VERIFY(grid->width() > 4 * BrandListWidget::kMaxCellWidth);
        QCOMPARE(grid->columnWidth(), BrandListWidget::kMaxCellWidth);
        const QRect first = grid->itemGeometry(0);
        const QRect fourth = grid->itemGeometry(3);
        QCOMPARE(first.height(), BrandListWidget::cellHeight(BrandListWidget::kMaxCellWidth));
        // Compares the space left and right of the first four cells, with a pixel of tolerance for
        // an odd remainder. qMin and qMax make it hold in right-to-left layouts too. QRect::right
        // is left + width - 1, hence the -1.
        QVERIFY(qAbs(qMin(first.left(), fourth.left()) - (grid->width() - qMax(first.right(), fourth.right()) - 1)) <= 1);
    }

    // A home row's picture opens its brand's products.
    void homeRowOpensTheBrand()
    {
        BrandController *brands = navigatorKey.currentContext()->read<BrandController>();
        QCoro::waitFor(brands->getBrandList(false));
        BrandListWidget home(true);
        home.resize(400, 80);
        home.show();
        QVERIFY(QTest::qWaitForWindowExposed(&home));
        QCOMPARE(home.shownView(), static_cast<QWidget *>(home.scrollArea()));
        const QList<QWidget *> tiles = home.homeRowTiles();
        // The home row shows the loaded first page, 24 tiles in list order, so tile 1 is "Brand
        // 2".
        QCOMPARE(tiles.size(), 24);
        QTest::mouseClick(tiles[1], Qt::LeftButton);
        auto *products = qobject_cast<BrandAndCategoryProductScreen *>(m_nav->topPage());
        QVERIFY(products);
        QCOMPARE(products->appBar()->title(), QStringLiteral("Brand 2"));
    }

private:
    // Shared by the class; init registers the brands answer on it again before each test.
    FakeBackend m_backend;
    Navigator *m_nav = nullptr;
};

// Supplies main for the test class; the moc output has to follow in this file, where the class is
// declared.
QORVEL_TEST_MAIN(TestBrandViews)
#include "tst_brand_views.moc"
