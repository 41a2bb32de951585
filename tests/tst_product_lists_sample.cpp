// The product lists against the sample shop, end to end: the start-up fills the latest
// and featured lists and their rows; an offline second start shows them from the rows.
#include "app_context.h"
#include "data/datasource/remote/dio/dio_client.h"
#include "common/basewidget/navigator.h"
#include "data/local/cache_response.h"
#include "di_container.h"
#include "features/brand/controllers/brand_controller.h"
#include "features/category/controllers/category_controller.h"
#include "features/dashboard/domain/services/dashboard_startup.h"
#include "features/product/controllers/product_controller.h"
#include "features/product/controllers/seller_product_controller.h"
#include "features/product/domain/repositories/product_endpoints.h"

#include "sample_catalogue.h"
#include "sample_shop_fixture.h"
#include "test_env.h"

#include <QCoro/QCoroTask>
#include <QSet>

namespace {

// An unset list gives an empty result, so a size check covers both cases. A product without an id
// becomes -1 instead of being left out, so it keeps its place and makes a comparison fail.
QList<qint64> idsOf(const std::optional<std::vector<Product>> &list)
{
    QList<qint64> ids;
    if (list)
        for (const Product &p : *list)
            ids << p.id.value_or(-1);
    return ids;
}
} // namespace

// Qt Test runs the slots in the order they are declared. They share one fixture and one database,
// and each test starts the program again and attaches the navigator key itself.
class TestProductListsSample : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // A failure here stops the whole run, because Qt Test runs no test function after a failed
        // initTestCase.
        QVERIFY(m_sample.listen());
        m_sample.pointProgram();
        // The database is emptied only here, not before each test or each start. The offline half
        // of the first test depends on the rows of its first start still being there.
        resetDatabaseForTests();
    }

    // Runs after each test, even one that a failed check left early, so no attached key reaches
    // the next start.
    void cleanup() { navigatorKey.reset(); }

    void startUpFillsTheListsThenServesThemOffline()
    {
        // Both id lists live outside the inner block because the offline start is compared with
        // them after the first start's controller pointer has gone out of scope.
        QList<qint64> latest;
        QList<qint64> featured;
        {
            QVERIFY2(m_sample.startProgram(), qPrintable(m_sample.error()));
            navigatorKey.attach();
            // waitFor keeps the event loop running until the coroutine ends, so the lists can be
            // read on the next lines without polling.
            QVERIFY(QCoro::waitFor(DashboardStartup::loadInitialData()));
            ProductController *products = navigatorKey.currentContext()->read<ProductController>();
            latest = idsOf(products->latestProductList);
            featured = idsOf(products->featuredProductList);
            // The size is checked before first() is called, which must not happen on an empty
            // list.
            QCOMPARE(latest.size(), 10);
            QCOMPARE(latest.first(), 160); // the newest first
            // The products the shop features come first (best sellers first among them).
            QSet<qint64> flagged;
            // The expected ids come from the sample's source data and not from a reply, so the
            // check does not repeat the backend's own choice. An entry without the flag counts as
            // not featured.
            for (const Json &entry : SampleCatalogue::source()["products"])
                if (entry["meta"].value("featured", false))
                    flagged.insert(entry["id"].get<qint64>());
            // With fewer than ten flagged products a list of ten could not consist of flagged ones
            // alone, so this tells a thin sample apart from a wrong list.
            QVERIFY(flagged.size() >= 10);
            QCOMPARE(featured.size(), 10);
            for (qint64 id : featured)
                QVERIFY2(flagged.contains(id), qPrintable(QString::number(id)));
            QVERIFY(!products->firstLoading);
            // The row can be written after the list is already shown, so it is polled for. Both
            // rows must exist before the backend stops, as the second start has nothing else to
            // read.
            QTRY_VERIFY(QCoro::waitFor(database().getCacheResponseUtf8(ProductEndpoints::featuredPrefix())));
            QVERIFY(QCoro::waitFor(database().getCacheResponseUtf8(ProductEndpoints::tabPrefix(ProductType::newArrival))));
        }
        navigatorKey.reset();

        // Stopped before the second start, so whatever the lists hold afterwards cannot have come
        // from a reply.
        m_sample.backend().stop();
        QVERIFY2(m_sample.startProgram(), qPrintable(m_sample.error()));
        navigatorKey.attach();
        // The load has to report true without a backend too; failed requests must not turn the
        // result to false.
        const bool inTime = QCoro::waitFor(DashboardStartup::loadInitialData());
        QVERIFY(inTime);
        ProductController *products = navigatorKey.currentContext()->read<ProductController>();
        // The comparison covers the order as well as the ids: a row with the same ten products in
        // another order would fail.
        QCOMPARE(idsOf(products->latestProductList), latest);
        QCOMPARE(idsOf(products->featuredProductList), featured);
        QVERIFY(!products->firstLoading);
        // The later tests use the same fixture and need a backend that answers.
        QVERIFY(m_sample.backend().restart());
    }

    // A change of language reloads the lists whose texts the backend writes, in order.
    void languageReloadsInOrder()
    {
        QVERIFY2(m_sample.startProgram(), qPrintable(m_sample.error()));
        navigatorKey.attach();
        // Attached after the start, to the transport of the client now in the registry, so
        // requests sent before this point are not in the record.
        const auto sent = SentRequests::attachTo(sl.get<DioClient>()->transport());
        m_sample.backend().clearRequests();
        // The call is not awaited; the polling checks below give the reloads time to go out.
        DashboardStartup::reloadForLanguage();
        ProductController *products = navigatorKey.currentContext()->read<ProductController>();
        // The list has to be both set and filled, so an empty reply does not end the wait.
        QTRY_VERIFY(products->lProductList && !products->lProductList->empty());
        // The dashboard's own start (the cart's lines) may still be on its way from the
        // start-up above: only the lists count here. Started in order; loads that read their
        // row first may go out a little later.
        const auto lists = [&sent] {
            // This is a copy, so filtering and sorting leave the record itself alone. Sorting
            // makes the comparison independent of which request went out first, while a path asked
            // twice still appears twice.
            QStringList paths = sent->paths();
            paths.removeIf([](const QString &path) { return path.startsWith(QLatin1String("/api/v1/cart")); });
            paths.sort();
            return paths;
        };
        // The sheet's eight and the configuration (its texts); the program has loaded no
        // other list here, so no other is asked again.
        QTRY_COMPARE(lists().size(), 9);
        QCOMPARE(lists(), (QStringList{"/api/v1/brands", "/api/v1/categories", "/api/v1/config", "/api/v1/deals/featured",
                                       "/api/v1/products/featured",
                                       "/api/v1/products/home-categories", "/api/v1/products/latest",
                                       "/api/v1/products/new-arrival", "/api/v1/seller/list/top"}));
    }

    // The sample shop's category tree and brands, whole and one seller's.
    void sampleCategoriesAndBrands()
    {
        QVERIFY2(m_sample.startProgram(), qPrintable(m_sample.error()));
        navigatorKey.attach();
        CategoryController *categories = navigatorKey.currentContext()->read<CategoryController>();
        QCoro::waitFor(categories->getCategoryList(true));
        QCOMPARE(categories->categoryList.size(), size_t(8));
        // Arabic is the language a first run asks in.
        QCOMPARE(categories->categoryList[0].name, std::optional<QString>(QStringLiteral("الإلكترونيات")));
        QVERIFY(categories->categoryList[0].icon);
        // The eighth category must carry a list of children that is present but empty; an absent
        // list fails the first half.
        QVERIFY(categories->categoryList[7].childes && categories->categoryList[7].childes->empty());
        QCoro::waitFor(categories->getSellerWiseCategoryList(1));
        // The seller's categories land in the same field as the whole tree, so a size between 1
        // and 7 shows that the eight were replaced by a narrower set.
        QVERIFY(!categories->categoryList.empty() && categories->categoryList.size() < 8);

        BrandController *brands = navigatorKey.currentContext()->read<BrandController>();
        QCoro::waitFor(brands->getBrandList(true));
        QCOMPARE(brands->brandList.size(), size_t(24));
        QCoro::waitFor(brands->getBrandList(false, 2));
        // The second page takes the list from 24 to 30, which is also the total the model reports,
        // so no brand is left to load.
        QCOMPARE(brands->brandList.size(), size_t(30));
        QCOMPARE(brands->brandModel->totalSize, std::optional<qint64>(30));
        QCoro::waitFor(brands->getSellerWiseBrandList(1));
        QVERIFY(!brands->brandList.empty() && brands->brandList.size() < 30);
    }

    // The sample shop's other lists read as the program reads them.
    void sampleListsRead()
    {
        QVERIFY2(m_sample.startProgram(), qPrintable(m_sample.error()));
        navigatorKey.attach();
        ProductController *products = navigatorKey.currentContext()->read<ProductController>();
        QCoro::waitFor(products->initBrandOrCategoryProductList(false, QStringLiteral("1")));
        // Counted from the first entry of each product's path, its topmost category: a path of 1,
        // 12 counts, a path of 3, 12 does not.
        size_t electronics = 0; // the products of category 1 and those beneath it
        for (const Json &entry : SampleCatalogue::source()["products"])
            electronics += entry["meta"]["category_path"][0] == 1 ? 1 : 0;
        // Keeps the next comparison from passing on two empty sides.
        QVERIFY(electronics > 10);
        QCOMPARE(products->brandOrCategoryProductList.size(), electronics);
        QCoro::waitFor(products->getHomeCategoryProductList(true));
        QVERIFY(!products->homeCategoryProductList.empty());
        QCoro::waitFor(products->findWhatYouNeed());
        // The model and its list are both optional and are dereferenced just below, so both are
        // checked first.
        QVERIFY(products->findWhatYouNeedModel && products->findWhatYouNeedModel->findWhatYouNeed);
        // Six tiles, each strip of 3 to 12 sub-categories, every one with a picture.
        const std::vector<FindWhatYouNeed> &tiles = *products->findWhatYouNeedModel->findWhatYouNeed;
        QCOMPARE(tiles.size(), size_t(6));
        for (const FindWhatYouNeed &tile : tiles) {
            QVERIFY(tile.childes && tile.childes->size() >= 3 && tile.childes->size() <= 12);
            for (const Childes &child : *tile.childes)
                QVERIFY(child.icon && child.icon->path && !child.icon->path->isEmpty());
        }
        QCoro::waitFor(products->getMostDemandedProduct());
        QVERIFY(products->mostDemandedProductModel);
        // Only the end of the path is fixed; what stands before it is left open.
        QVERIFY(products->mostDemandedProductModel->bannerFullUrl->path->endsWith(
            QStringLiteral("/banner/year-most-demanded.png")));
        QCoro::waitFor(products->getRecommendedProduct());
        QVERIFY(products->recommendedProduct);
        QCoro::waitFor(products->getJustForYouProduct());
        QCOMPARE(idsOf(products->justForYouProductList).size(), 8);
        QCoro::waitFor(products->initRelatedProductList(QStringLiteral("101")));
        QVERIFY(!idsOf(products->relatedProductList).contains(101));
        QCoro::waitFor(products->getClearanceSearchProduct(1, QString()));
        qint64 onClearance = 0;
        // Starts at -1 because the loop counts product 101 too, while the reply leaves it out:
        // twelve products of seller 1 would give 11.
        qint64 sellerOneOthers = -1; // seller 1's products but 101
        for (const Json &entry : SampleCatalogue::source()["products"]) {
            onClearance += entry["list"].contains("clearance_sale") ? 1 : 0;
            sellerOneOthers += entry["meta"]["seller_id"] == 1 ? 1 : 0;
        }
        QVERIFY(onClearance > 20);
        // The total is compared, not the number of products held, so the size of a page does not
        // matter.
        QCOMPARE(products->clearanceSearchProductModel->total_size, std::optional<qint64>(onClearance));

        SellerProductController *sellers = navigatorKey.currentContext()->read<SellerProductController>();
        QCoro::waitFor(sellers->getSellerMoreProductList(QStringLiteral("1"), QStringLiteral("101")));
        QCOMPARE(sellers->sellerMoreProductModel->total_size, std::optional<qint64>(sellerOneOthers));
        QCoro::waitFor(sellers->getShopAgainFromRecentStore());
        size_t sellersWithProducts = 0; // one product of each
        for (const Json &seller : SampleCatalogue::source()["sellers"])
            sellersWithProducts += seller["meta"].value("has_products", false) ? 1 : 0;
        QVERIFY(sellersWithProducts > 1);
        QCOMPARE(sellers->shopAgainFromRecentStoreList.size(), sellersWithProducts);
        QCoro::waitFor(sellers->getSellerWiseFeaturedProductList(QStringLiteral("1")));
        QVERIFY(sellers->sellerWiseFeaturedProductModel && sellers->sellerWiseFeaturedProductModel->products);
    }

private:
    SampleShopFixture m_sample{{registerShopSellers, registerCatalogueLists, registerCategories}};
};

// The moc file is included below because the Q_OBJECT class is declared in this source file and
// not in a header.
QORVEL_TEST_MAIN(TestProductListsSample)
#include "tst_product_lists_sample.moc"
