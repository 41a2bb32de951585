// The brand-or-category page, offscreen, fed through the fake backend.
#include "app_context.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/no_internet_screen_widget.h"
#include "common/basewidget/staggered_grid_view.h"
#include "data/local/cache_response.h"
#include "data/local/settings_store.h"
#include "di_container.h"
#include "fake_backend.h"
#include "helper/json_full.h"
#include "screen_test_program.h"
#include "features/product/controllers/product_controller.h"
#include "features/product/screens/brand_and_category_product_screen.h"
#include "features/product/widgets/product_widget.h"
#include "test_env.h"
#include "utill/app_constants.h"

#include <QPushButton>
#include <QScrollArea>

namespace {

// The defaults give an undiscounted item. With type "percent" the discount is a share of the
// price, so 40 with 50 comes to 20; with "flat" it is an amount, so 25 with 5 also comes to 20.
Json product(int id, double price, double discount = 0, const char *type = "flat")
{
    return {{"id", id}, {"name", "Product " + std::to_string(id)}, {"unit_price", price}, {"discount", discount},
            {"discount_type", type}};
}

QList<qint64> idsOf(const std::vector<Product> &list)
{
    QList<qint64> ids;
    // A product without an id becomes -1 instead of being skipped, so positions in the result
    // still match positions in the list.
    for (const Product &p : list)
        ids << p.id.value_or(-1);
    return ids;
}

} // namespace

// Drives the screen against canned HTTP answers and checks which of its views is shown: grid,
// placeholder or empty message. A test registers its answer first, then builds the screen, then
// waits with QTRY_ macros, because the answer arrives through the event loop. Screens are locals
// of the test function, so they are gone before cleanup() deletes the navigator. Because Q_OBJECT
// is used in a .cpp file, the .moc include at the end must stay.
class TestProductListScreen : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // The backend has to be running before the program start below, which is handed it.
        QVERIFY(m_backend.start());
        QString error;
        QVERIFY2(ScreenTestProgram::start(m_backend, &error), qPrintable(error));
    }

    void init()
    {
        // Qt Test calls this before each test function and each data row, so a test does not
        // inherit the navigator of the one before.
        m_nav = ScreenTestProgram::freshNavigator(m_backend);
    }

    void cleanup()
    {
        delete m_nav;
        navigatorKey.reset();
    }

    // Qt Test pairs this with columnsFollowTheWidth() by the _data suffix and runs that function
    // once per row. The rows sit on both sides of each step: 480 is the last width with 2 columns,
    // 1100 the first with 4.
    void columnsFollowTheWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        QTest::newRow("480") << 480 << 2;
        QTest::newRow("481") << 481 << 3;
        QTest::newRow("1099") << 1099 << 3;
        QTest::newRow("1100") << 1100 << 4;
    }

    void columnsFollowTheWidth()
    {
        QFETCH(int, width);
        QFETCH(int, columns);
        Json list = Json::array();
        for (int id = 1; id <= 9; ++id)
            list.push_back(product(id, 10 * id));
        // Registered before the screen is built, so the answer is in place when the load starts.
        m_backend.onJson("GET", QStringLiteral("/api/v1/brands/products/*"), list);
        // The first value selects the kind of page: true goes with the brands route, false with
        // the categories route.
        BrandAndCategoryProductScreen screen({true, QStringLiteral("2"), QStringLiteral("Qamar")});
        screen.resize(width, 800);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        // QCOMPARE needs both sides to have the same type, hence the cast to QWidget *.
        QTRY_COMPARE(screen.shownView(), static_cast<QWidget *>(screen.gridArea()));
        // Checks the width rule by itself first, then that the grid really applied it.
        QCOMPARE(BrandAndCategoryProductScreen::columnsFor(width), columns);
        QCOMPARE(screen.grid()->crossAxisCount(), columns);
        QCOMPARE(screen.grid()->itemCount(), 9);
        // The column never grows beyond its limit.
        QVERIFY(screen.gridArea()->width() <= BrandAndCategoryProductScreen::kMaxWidth);
        auto *card = qobject_cast<ProductWidget *>(screen.grid()->itemWidget(0));
        QVERIFY(card);
        QCOMPARE(card->productNameLine(), 2);
        QVERIFY(!card->isCompact());
    }

    void sortControlOnCategoriesOnly()
    {
        m_backend.onJson("GET", QStringLiteral("/api/v1/brands/products/*"), Json::array({product(1, 5)}));
        BrandAndCategoryProductScreen brand({true, QStringLiteral("2"), QStringLiteral("Qamar")});
        // A brand page has no sort control, and asking for one of its buttons gives null. Neither
        // check depends on the list having loaded.
        QVERIFY(!brand.sortControl());
        QVERIFY(!brand.sortButton(CategoryProductSort::priceLowToHigh));
    }

    // Effective prices 50, 20 (id 9), 20 (id 4) and a 100 % discount (id 6) as 0.
    void sortingACategory()
    {
        m_backend.onJson("GET", QStringLiteral("/api/v1/categories/products/*"),
                         Json::array({product(1, 50), product(9, 40, 50, "percent"), product(4, 25, 5),
                                      product(6, 80, 100, "percent")}));
        BrandAndCategoryProductScreen screen({false, QStringLiteral("1"), QStringLiteral("Electronics")});
        screen.resize(800, 700);
        screen.show();
        // The test reads the list from the controller in the navigator's context, the same one the
        // screens fill, so both screens below show up in it.
        ProductController *controller = navigatorKey.currentContext()->read<ProductController>();
        QVERIFY(screen.sortControl());
        QPushButton *low = screen.sortButton(CategoryProductSort::priceLowToHigh);
        QPushButton *high = screen.sortButton(CategoryProductSort::priceHighToLow);
        QTRY_COMPARE(screen.shownView(), static_cast<QWidget *>(screen.gridArea()));
        QVERIFY(!low->isChecked());
        QVERIFY(!high->isChecked());
        // Before any click the list keeps the order of the answer, with neither segment checked.
        QCOMPARE(idsOf(controller->brandOrCategoryProductList), (QList<qint64>{1, 9, 4, 6}));

        low->click();
        // Ascending prices are 0, 20, 20, 50. The tie between 4 and 9 comes out as 4 first,
        // although the answer had 9 first, so the order of equal prices is part of what is
        // checked.
        QCOMPARE(idsOf(controller->brandOrCategoryProductList), (QList<qint64>{6, 4, 9, 1}));
        QVERIFY(low->isChecked());
        QVERIFY(!high->isChecked());
        // Waits until the grid has a first card, then checks that the new order reached the
        // widgets and not just the controller's list.
        QTRY_VERIFY(screen.grid()->itemWidget(0));
        QCOMPARE(qobject_cast<ProductWidget *>(screen.grid()->itemWidget(0))->info().id, qint64(6));
        // The chosen segment again changes nothing.
        low->click();
        QVERIFY(low->isChecked());
        QCOMPARE(idsOf(controller->brandOrCategoryProductList), (QList<qint64>{6, 4, 9, 1}));

        high->click();
        // Descending is the exact reverse of the ascending result, ties included: 9 now comes
        // before 4.
        QCOMPARE(idsOf(controller->brandOrCategoryProductList), (QList<qint64>{1, 9, 4, 6}));
        QVERIFY(high->isChecked());
        QVERIFY(!low->isChecked());

        // Opening the category again: no segment chosen and the server's order.
        BrandAndCategoryProductScreen again({false, QStringLiteral("1"), QStringLiteral("Electronics")});
        QTRY_COMPARE(again.shownView(), static_cast<QWidget *>(again.gridArea()));
        QVERIFY(!again.sortButton(CategoryProductSort::priceLowToHigh)->isChecked());
        QVERIFY(!again.sortButton(CategoryProductSort::priceHighToLow)->isChecked());
        QCOMPARE(idsOf(controller->brandOrCategoryProductList), (QList<qint64>{1, 9, 4, 6}));
    }

    void emptyAnswerShowsNoProductFound()
    {
        m_backend.onJson("GET", QStringLiteral("/api/v1/categories/products/*"), Json::array());
        BrandAndCategoryProductScreen screen({false, QStringLiteral("8"), QStringLiteral("Groceries")});
        // The screen is never shown here, yet it reaches its empty view, so loading does not
        // depend on show().
        QTRY_COMPARE(screen.shownView(), static_cast<QWidget *>(screen.emptyView()));
        // The key of the message is compared, not its translated text.
        QCOMPARE(screen.emptyView()->messageKey(), QStringLiteral("no_product_found"));
        QCOMPARE(screen.emptyView()->iconPath(), QStringLiteral("assets/images/no_product.png"));
        QVERIFY(!screen.emptyView()->button());
    }

    void oneProductShows()
    {
        m_backend.onJson("GET", QStringLiteral("/api/v1/brands/products/*"), Json::array({product(7, 12)}));
        BrandAndCategoryProductScreen screen({true, QStringLiteral("3"), QStringLiteral("Lulu")});
        QTRY_COMPARE(screen.shownView(), static_cast<QWidget *>(screen.gridArea()));
        QCOMPARE(screen.grid()->itemCount(), 1);
        // The flag is an optional, so a value that was never set would fail here just as true
        // would.
        QCOMPARE(navigatorKey.currentContext()->read<ProductController>()->brandOrCategoryLoading,
                 std::optional<bool>(false));
    }

    void placeholderWhileLoading()
    {
        m_backend.on("GET", QStringLiteral("/api/v1/brands/products/*"), [](const RecordedRequest &) {
            FakeResponse response = FakeResponse::json(Json::array({product(7, 12)}));
            // Holds the answer back long enough for the placeholder to be seen. The 400 ms stay
            // well inside the default five-second limit of QTRY_COMPARE.
            response.delayMs = 400;
            return response;
        });
        BrandAndCategoryProductScreen screen({true, QStringLiteral("3"), QStringLiteral("Lulu")});
        // Compared at once, without running the event loop, so the answer cannot have been handled
        // yet.
        QCOMPARE(screen.shownView(), static_cast<QWidget *>(screen.shimmerArea()));
        QTRY_COMPARE(screen.shownView(), static_cast<QWidget *>(screen.gridArea()));
    }

    // A failed load keeps the placeholder: the list stays empty and marked loading.
    void failedLoadKeepsThePlaceholder()
    {
        m_backend.onJson("GET", QStringLiteral("/api/v1/brands/products/*"), Json{{"message", "down"}}, 500);
        BrandAndCategoryProductScreen screen({true, QStringLiteral("3"), QStringLiteral("Lulu")});
        QSignalSpy changed(navigatorKey.currentContext()->read<ProductController>(), &ChangeNotifier::changed);
        // The view is already the placeholder before the answer, so comparing at once would prove
        // nothing. Waiting for a change signal sent after construction lets the controller react
        // first.
        QVERIFY(changed.wait());
        QCOMPARE(screen.shownView(), static_cast<QWidget *>(screen.shimmerArea()));
    }

private:
    FakeBackend m_backend;
    // Created in init() and deleted in cleanup(), with no parent relied on to free it.
    Navigator *m_nav = nullptr;
};

QORVEL_TEST_MAIN(TestProductListScreen)
#include "tst_product_list_screen.moc"
