// The category browser, offscreen, fed through the fake backend.
#include "app_context.h"
#include "common/basewidget/custom_app_bar_widget.h"
#include "common/basewidget/navigator.h"
#include "data/local/cache_response.h"
#include "data/local/settings_store.h"
#include "di_container.h"
#include "fake_backend.h"
#include "helper/json_full.h"
#include "screen_test_program.h"
#include "features/category/controllers/category_controller.h"
#include "features/category/screens/category_screen.h"
#include "features/category/widgets/category_item.h"
#include "features/category/widgets/category_list_widget.h"
#include "features/product/screens/brand_and_category_product_screen.h"
#include "test_env.h"
#include "utill/app_constants.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

// A leaf carries no "childes" key at all, which is a different case from an empty list; tree()
// uses both on the second level as well.
Json leaf(int id) { return {{"id", id}, {"name", "Leaf " + std::to_string(id)}}; }

// Category 1: one sub-category with two leaves and one without "childes"; category 2:
// a sub-category with a leaf and one with an empty list.
Json tree()
{
    // Ids spell the path through the tree: 111 is a leaf of sub-category 11, which belongs to
    // category 1. That makes a wrong parent easy to spot when a check fails.
    Json one = {{"id", 1}, {"name", "One"}, {"childes", Json::array()}};
    one["childes"].push_back({{"id", 11}, {"name", "Eleven"}, {"childes", Json::array({leaf(111), leaf(112)})}});
    one["childes"].push_back({{"id", 12}, {"name", "Twelve"}});
    Json two = {{"id", 2}, {"name", "Two"}, {"childes", Json::array()}};
    two["childes"].push_back({{"id", 21}, {"name", "TwentyOne"}, {"childes", Json::array({leaf(211)})}});
    two["childes"].push_back({{"id", 22}, {"name", "TwentyTwo"}, {"childes", Json::array()}});
    return Json::array({one, two});
}

} // namespace

// The backend and the program are started once for the class, while init() and cleanup() give each
// test its own navigator. Screens read their categories from the CategoryController found through
// navigatorKey, so a test that needs content first registers tree() and waits for
// getCategoryList(), then builds the widget.
class TestCategoryScreens : public QObject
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
        // Opening the browser or a product page asks for products by category id. This wildcard
        // answers those requests with an empty array, so tests can count them without supplying
        // products.
        m_backend.onJson("GET", QStringLiteral("/api/v1/categories/products/*"), Json::array());
    }

    void cleanup()
    {
        // The pointer is left as it is after the delete, because init() assigns a new navigator
        // before the next test uses it.
        delete m_nav;
        navigatorKey.reset();
    }

    void stripHeight()
    {
        // Two regimes are pinned. At 1300 the tiles fit whole at 136, and the strip is the sum 136
        // + 5 + 31.2 + 10 = 182.2. At 650 they do not fit, and the height comes from the width
        // instead: 650 / 3.7 + 10 is about 185.7.
        QCOMPARE(CategoryWidget::tileSize(1300), 136.0);
        QVERIFY(CategoryWidget::fitsWhole(1300));
        QVERIFY(qAbs(CategoryListWidget::stripHeight(1300, false, 12) - (136 + 5 + 31.2 + 10)) < 0.01);
        QCOMPARE(CategoryWidget::tileSize(650), 100.0);
        QVERIFY(!CategoryWidget::fitsWhole(650));
        QVERIFY(qAbs(CategoryListWidget::stripHeight(650, false, 12) - (650 / 3.7 + 10)) < 0.01);
        // The second argument changes the divisor from 3.7 to 3.0, so the same 650 gives about
        // 226.7. The 0.01 tolerance absorbs floating point rounding in these sums.
        QVERIFY(qAbs(CategoryListWidget::stripHeight(650, true, 12) - (650 / 3.0 + 10)) < 0.01);
    }

    // A tile's name has the tile's width: "Kids & Toys" broke over three lines, the last
    // one cut, in a label left to a narrow size hint of its own.
    void tileNamesTakeTheTilesWidth_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("lines"); // at most
        QTest::newRow("desktop") << 1280 << QStringLiteral("Kids & Toys") << 1;
        QTest::newRow("desktop, longer") << 1280 << QStringLiteral("Books & Learning") << 1;
        QTest::newRow("phone") << 400 << QStringLiteral("Kids & Toys") << 2;
        QTest::newRow("phone, Arabic") << 400 << QStringLiteral("الرياضة والهواء الطلق") << 2;
    }

    void tileNamesTakeTheTilesWidth()
    {
        QFETCH(int, window);
        QFETCH(QString, name);
        QFETCH(int, lines);
        CategoryModel category;
        category.id = 7;
        category.name = name;
        // The window width is passed in as a number, so phone and desktop layouts are both tested
        // without resizing a real window.
        CategoryWidget tile(category, 0, 1, window);
        tile.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tile));
        auto *label = tile.findChild<QLabel *>();
        QVERIFY(label);
        QCOMPARE(label->width(), qRound(CategoryWidget::tileSize(window)));
        // The label's own height for width is its fixed height: measure the text.
        const int needed = label->fontMetrics()
                               .boundingRect(QRect(0, 0, label->width(), 10000), Qt::TextWordWrap | Qt::AlignHCenter, name)
                               .height();
        // The text is measured in a rectangle of the label's width and 10000 high, so just the
        // width forces line breaks. A needed height above the label's own means the last line
        // would be cut.
        QVERIFY2(needed <= label->height(), qPrintable(QStringLiteral("%1 needs %2 of %3").arg(name).arg(needed).arg(label->height())));
        // This bounds the number of lines, with 2 pixels of slack for font rounding. With a line
        // spacing of 15, for example, a two-line row allows 32 pixels.
        QVERIFY2(needed <= QFontMetrics(tile.font()).lineSpacing() * lines + 2,
                 qPrintable(QStringLiteral("%1 needs %2").arg(name).arg(needed)));
    }

    void emptyStrip()
    {
        CategoryListWidget strip(true);
        QCOMPARE(strip.shownView(), static_cast<QWidget *>(strip.shimmer()));
        // With no categories loaded, viewAll() is expected to open nothing, so the depth taken
        // before the call must still hold after it.
        const int depth = m_nav->depth();
        strip.viewAll();
        QCOMPARE(m_nav->depth(), depth);
    }

    // The first tile starts where the title does, in either direction, not against the edge.
    void stripStartsUnderItsTitle_data()
    {
        QTest::addColumn<bool>("rightToLeft");
        QTest::newRow("left to right") << false;
        QTest::newRow("right to left") << true;
    }

    void stripStartsUnderItsTitle()
    {
        QFETCH(bool, rightToLeft);
        m_backend.onJson("GET", QStringLiteral("/api/v1/categories"), tree());
        CategoryController *categories = navigatorKey.currentContext()->read<CategoryController>();
        // The list is loaded before the strip is built, so the strip has tiles to measure as soon
        // as it is shown.
        QCoro::waitFor(categories->getCategoryList(false));
        CategoryListWidget strip(true);
        strip.setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        strip.resize(900, strip.sizeHint().height());
        strip.show();
        QVERIFY(QTest::qWaitForWindowExposed(&strip));
        const QList<CategoryWidget *> tiles = strip.findChildren<CategoryWidget *>();
        QVERIFY(!tiles.isEmpty());
        // A tile's own position is relative to its parent inside the strip, so it is mapped to the
        // strip's coordinates before it is compared with the inset.
        const QRect first = QRect(tiles.first()->mapTo(&strip, QPoint(0, 0)), tiles.first()->size());
        // QRect::right() is the last column inside the rectangle, hence the extra 1. In a strip
        // 900 wide, a tile whose right() is 889 has an inset of 900 - 1 - 889 = 10.
        const int inset = rightToLeft ? strip.width() - 1 - first.right() : first.left();
        QCOMPARE(inset, CategoryListWidget::kRowInset);
    }

    void ringWhileEmpty()
    {
        // An earlier test has loaded the tree by now, so this one depends on the setup between
        // tests leaving the controller without categories.
        CategoryScreen screen;
        QCOMPARE(screen.shownView(), screen.ringView());
        // Events are processed once so that a preload queued by the screen gets its chance to run
        // before the request count is checked.
        QCoreApplication::processEvents();
        QCOMPARE(m_backend.countTo(QStringLiteral("/api/v1/categories/products/1")), 0);
    }

    void browsing()
    {
        m_backend.onJson("GET", QStringLiteral("/api/v1/categories"), tree());
        CategoryController *categories = navigatorKey.currentContext()->read<CategoryController>();
        QCoro::waitFor(categories->getCategoryList(false));
        m_nav->pushNamed(QStringLiteral("CategoryScreen"));
        auto *screen = qobject_cast<CategoryScreen *>(m_nav->topPage());
        QVERIFY(screen);
        QVERIFY(screen->shownView() != screen->ringView());
        // Opening preloads the first category's products.
        QTRY_COMPARE(m_backend.countTo(QStringLiteral("/api/v1/categories/products/1")), 1);
        QCOMPARE(screen->categoryItems().size(), 2);
        QVERIFY(screen->categoryItems()[0]->isSelected());
        // Row 0, a tile, a plain line (no "childes").
        QCOMPARE(screen->rightRows().size(), 3);
        QVERIFY(screen->tileBody(1));
        QVERIFY(!screen->tileBody(2));
        // Row 1 is a tile in both categories of tree(). Expanding it here makes the later check
        // meaningful: an expansion state carried over by row number would still show row 1 open
        // after the switch.
        screen->setExpanded(1, true);
        QVERIFY(screen->isExpanded(1));

        // The second category: selected, the right pane redrawn, its products asked for.
        QTest::mouseClick(screen->categoryItems()[1], Qt::LeftButton);
        // The index counts positions in the list, not ids: position 1 is the category with id 2,
        // whose products are asked for next.
        QCOMPARE(categories->categorySelectedIndex, std::optional<int>(1));
        QTRY_COMPARE(m_backend.countTo(QStringLiteral("/api/v1/categories/products/2")), 1);
        QVERIFY(screen->categoryItems()[1]->isSelected());
        QCOMPARE(screen->rightRows().size(), 3);
        // Switching collapsed the tiles; an empty list gives a plain line.
        QVERIFY(!screen->isExpanded(1));
        QVERIFY(!screen->tileBody(2));

        // Row 0 opens the selected category's products.
        auto *all = qobject_cast<QPushButton *>(screen->rightRows()[0]);
        QVERIFY(all);
        // The title "Two" shows that row 0 follows the current selection and not the category the
        // browser opened with.
        all->click();
        auto *products = qobject_cast<BrandAndCategoryProductScreen *>(m_nav->topPage());
        QVERIFY(products);
        QCOMPARE(products->appBar()->title(), QStringLiteral("Two"));
    }

private:
    FakeBackend m_backend;
    Navigator *m_nav = nullptr;
};

QORVEL_TEST_MAIN(TestCategoryScreens)
#include "tst_category_screens.moc"
