// The category browser and the brand pages against the sample shop, end to end, in
// Arabic and English: the browser opened by its route name (as the More menu opens
// it), a category picked, its sub-categories shown, a sub-sub-category's and a
// category's products opened; all brands, then one brand's products.
#include "app_context.h"
#include "common/basewidget/custom_app_bar_widget.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/staggered_grid_view.h"
#include "data/local/cache_response.h"
#include "features/brand/brand_routes.h"
#include "features/brand/screens/brands_view.h"
#include "features/brand/widgets/brand_list_widget.h"
#include "features/category/category_routes.h"
#include "features/category/controllers/category_controller.h"
#include "features/category/screens/category_screen.h"
#include "features/category/widgets/category_item.h"
#include "features/dashboard/domain/services/dashboard_startup.h"
#include "features/product/screens/brand_and_category_product_screen.h"
#include "utill/app_constants.h"

#include "sample_shop_fixture.h"
#include "test_env.h"

#include <QCoro/QCoroTask>
#include <QPushButton>
#include <QScrollArea>

namespace {

// The product page on top of the navigator once its first products show.
BrandAndCategoryProductScreen *productPageWithProducts(Navigator *navigator)
{
    auto *page = qobject_cast<BrandAndCategoryProductScreen *>(navigator->topPage());
    if (!page)
        return nullptr;
    if (!QTest::qWaitFor([page] { return page->grid() && page->grid()->itemCount() > 0; }))
        return nullptr;
    return page;
}

} // namespace

class TestCategoriesSample : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_sample.listen()); }

    void init()
    {
        QFETCH(QString, language);
        // Each language starts without the other's settings and cached tree.
        resetDatabaseForTests();
        TestEnv::wipeUserData();
        m_sample.pointProgram({{QString::fromLatin1(AppConstants::languageCode), language},
                               {QString::fromLatin1(AppConstants::countryCode),
                                language == QLatin1String("ar") ? QStringLiteral("IQ") : QStringLiteral("US")}});
        QVERIFY2(m_sample.startProgram(), qPrintable(m_sample.error()));
        m_nav = new Navigator;
        m_nav->resize(400, 800);
        navigatorKey.attach().setNavigator(m_nav);
        m_nav->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_nav));
    }

    void cleanup()
    {
        delete m_nav;
        m_nav = nullptr;
        navigatorKey.reset();
    }

    void browseTheTree_data() { languages(); }
    void browseTheTree()
    {
        QFETCH(QString, language);
        const bool ar = language == QLatin1String("ar");
        QVERIFY(QCoro::waitFor(DashboardStartup::loadInitialData()));
        CategoryController *categories = navigatorKey.currentContext()->read<CategoryController>();
        QCOMPARE(categories->categoryList.size(), size_t(8));

        m_nav->pushNamed(CategoryRoutes::category);
        auto *browser = qobject_cast<CategoryScreen *>(m_nav->topPage());
        QVERIFY(browser);
        QCOMPARE(browser->categoryItems().size(), 8);
        QCOMPARE(browser->categoryItems()[0]->title(), ar ? QStringLiteral("الإلكترونيات") : QStringLiteral("Electronics"));

        // Fashion: row 0, then Men (a tile), Women (a tile), Shoes and Bags (plain lines),
        // Accessories (a tile).
        QTest::mouseClick(browser->categoryItems()[1], Qt::LeftButton);
        QTRY_VERIFY(browser->categoryItems()[1]->isSelected());
        QCOMPARE(browser->rightRows().size(), 6);
        QVERIFY(browser->tileBody(1) && browser->tileBody(2) && !browser->tileBody(3) && !browser->tileBody(4)
                && browser->tileBody(5));

        // Men's shirts, a sub-sub-category: its own products.
        auto *header = browser->rightRows()[1]->findChild<QPushButton *>(QStringLiteral("categoryTileHeader"));
        QVERIFY(header);
        header->click();
        QVERIFY(browser->isExpanded(1));
        const QList<QPushButton *> lines = browser->tileBody(1)->findChildren<QPushButton *>();
        QCOMPARE(lines.size(), 3); // all of Men, Shirts, T-shirts
        lines[1]->click();
        BrandAndCategoryProductScreen *shirts = productPageWithProducts(m_nav);
        QVERIFY(shirts);
        QCOMPARE(shirts->appBar()->title(), ar ? QStringLiteral("القمصان") : QStringLiteral("Shirts"));
        QVERIFY(m_sample.backend().countTo(QStringLiteral("/api/v1/categories/products/57")) >= 1);
        m_nav->pop();

        // Row 0: the whole of Fashion.
        QCOMPARE(m_nav->topPage(), static_cast<QWidget *>(browser));
        qobject_cast<QPushButton *>(browser->rightRows()[0])->click();
        BrandAndCategoryProductScreen *fashion = productPageWithProducts(m_nav);
        QVERIFY(fashion);
        QCOMPARE(fashion->appBar()->title(), ar ? QStringLiteral("الأزياء") : QStringLiteral("Fashion"));
    }

    void allBrandsThenOne_data() { languages(); }
    void allBrandsThenOne()
    {
        m_nav->pushNamed(BrandRoutes::brands);
        auto *page = qobject_cast<BrandsView *>(m_nav->topPage());
        QVERIFY(page);
        // Opened before any home page read them, the page reads the first page itself.
        QTRY_COMPARE(page->list()->shownView(), static_cast<QWidget *>(page->list()->scrollArea()));
        QCOMPARE(page->list()->grid()->itemCount(), 24);
        QTRY_VERIFY(page->list()->grid()->itemWidget(0));
        auto *first = qobject_cast<BrandCell *>(page->list()->grid()->itemWidget(0));
        QVERIFY(first);
        const QString name = first->name();
        QVERIFY(!name.isEmpty());
        QTest::mouseClick(first, Qt::LeftButton);
        BrandAndCategoryProductScreen *products = productPageWithProducts(m_nav);
        QVERIFY(products);
        QCOMPARE(products->appBar()->title(), name);
    }

    void cleanupTestCase() { m_sample.backend().stop(); }

private:
    static void languages()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("ar") << QStringLiteral("ar");
        QTest::newRow("en") << QStringLiteral("en");
    }

    SampleShopFixture m_sample{{registerCatalogueLists, registerCataloguePictures, registerCategories}};
    Navigator *m_nav = nullptr;
};

QORVEL_TEST_MAIN(TestCategoriesSample)
#include "tst_categories_sample.moc"
