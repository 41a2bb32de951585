// The shop page end to end: the program's registry and routes against the sample shop.
// A guest on a product page opens the product's shop from the shop card, sees the
// shop's header, its coupons and featured products, searches its products, and goes
// back to the product page.
#include "app_context.h"
#include "common/basewidget/carousel_widget.h"
#include "common/basewidget/navigator.h"
#include "features/product/widgets/product_widget.h"
#include "features/coupon/controllers/coupon_controller.h"
#include "features/dashboard/dashboard_routes.h"
#include "features/dashboard/screens/dashboard_screen.h"
#include "features/product/controllers/seller_product_controller.h"
#include "features/product_details/product_details_routes.h"
#include "features/product_details/screens/product_details_screen.h"
#include "features/product_details/widgets/product_shop_info_widget.h"
#include "features/shop/widgets/search_widget.h"
#include "features/shop/controllers/shop_controller.h"
#include "features/shop/screens/overview_screen.h"
#include "features/shop/screens/shop_screen.h"
#include "features/shop/widgets/shop_info_widget.h"
#include "features/shop/widgets/shop_product_view_list.h"
#include "localization/controllers/localization_controller.h"
#include "utill/app_constants.h"

#include "sample_catalogue.h"
#include "sample_shop_fixture.h"
#include "test_env.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

// The case reads its expectations from the same sample data the fake server answers from, and
// moves by clicking the pages' own buttons. Each step therefore relies on the page that the step
// before left on top.
class ShopSampleTest : public QObject
{
    Q_OBJECT

    SampleShopFixture m_sample{{registerCataloguePictures, registerShopSellers, registerCatalogueLists, registerCategories,
                                registerProductDetails, registerReviews, registerCoupons}};
    // Taken anew from the fixture in each init(), once the window is open; don't use it before
    // that.
    Navigator *m_nav = nullptr;

    // Goes through the navigator's current context, so it works only between openWindow() and
    // closeWindow().
    template<typename T>
    T *c() const
    {
        return navigatorKey.currentContext()->read<T>();
    }
    // The case checks the result before using it, because a click that led elsewhere leaves no
    // page of this type on top.
    template<typename Page>
    Page *top() const
    {
        return m_sample.top<Page>();
    }

private Q_SLOTS:
    // A failure here makes Qt Test skip the case, so it needs no check of its own that the backend
    // runs.
    void initTestCase() { QVERIFY2(m_sample.start(SampleShopFixture::english()), qPrintable(m_sample.error())); }

    // The window comes first, since the navigator and the controllers are reached through it. The
    // language is set before a page is drawn, because the case compares English texts.
    void init()
    {
        QVERIFY(m_sample.openWindow(QSize(400, 800)));
        m_nav = m_sample.navigator();
        c<LocalizationController>()->setLanguage(AppConstants::languages[1].locale());
        QVERIFY(m_sample.openDashboard(DashBoardArgs{true}));
    }

    void cleanup() { m_sample.closeWindow(); }

    void aGuestVisitsTheShopOfAProduct()
    {
        m_nav->pushNamed(ProductDetailsRoutes::productDetails,
                         ProductDetailsArgs{101, QStringLiteral("barq-x1-wireless-headphones-e302d5"), false});
        auto *product = top<ProductDetailsScreen>();
        QVERIFY(product);
        // The shop card may be missing until its data is in; the && keeps drawsShop() from being
        // called on a null card while polling.
        QTRY_VERIFY(product->shopInfo() && product->shopInfo()->drawsShop());
        QTRY_VERIFY(product->shopInfo()->visitButton()->isVisible());
        product->shopInfo()->visitButton()->click();

        // The header: the shop's name, its figures with the minimum order, its banner.
        auto *shop = top<TopSellerProductScreen>();
        // Read straight after the click with no waiting, so the button has to push the shop page
        // within the click itself.
        QVERIFY(shop);
        QCOMPARE(shop->args().sellerId, qint64(1));
        QCOMPARE(shop->header()->nameLabel()->text(), QStringLiteral("Nadir Electronics"));
        QTRY_VERIFY(c<ShopController>()->sellerInfoModel);
        QTRY_VERIFY2(shop->header()->lineB().contains(QStringLiteral("minimum order")), qPrintable(shop->header()->lineB()));
        QVERIFY(shop->header()->lineB().contains(QStringLiteral("product"), Qt::CaseInsensitive));

        // Its two coupons turn in the carousel; its featured products show.
        QTRY_VERIFY(shop->overview()->couponCarousel());
        // The counter is read as soon as the carousel exists, before it has turned: first coupon
        // of two.
        QCOMPARE(shop->overview()->counterText(), QStringLiteral("1/2"));
        QTRY_VERIFY(c<SellerProductController>()->sellerWiseFeaturedProductModel);
        const size_t featured = c<SellerProductController>()->sellerWiseFeaturedProductModel->products->size();
        QVERIFY(featured > 0);
        // The expected number comes from the controller's model, so this compares drawn cards with
        // loaded products and holds when the sample's featured list changes.
        QTRY_COMPARE(size_t(shop->overview()->featuredList()->findChildren<ProductWidget *>().size()), featured);

        // A search among the shop's products keeps only those whose name matches.
        shop->tabButton(1)->click();
        QTRY_VERIFY(shop->searchWidget());
        QLineEdit *field = shop->searchWidget()->field();
        field->setText(QStringLiteral("Barq"));
        QTest::keyClick(field, Qt::Key_Return);
        // Opening the shop asks the same path without a search, so only the last request counts.
        // The isEmpty() test guards last(), which must not be called on an empty list.
        QTRY_VERIFY(!m_sample.backend().requestsTo(QStringLiteral("/api/v1/seller/1/products")).isEmpty()
                    && m_sample.backend().requestsTo(QStringLiteral("/api/v1/seller/1/products"))
                               .last()
                               .queryValue(QStringLiteral("search"))
                           == QStringLiteral("Barq"));
        // Counted from the sample itself with a case-sensitive match on the English name, for
        // products of seller 1 only.
        size_t named = 0; // the shop's products called Barq
        for (const Json &entry : SampleCatalogue::source()["products"]) {
            const std::string name = entry["list"]["name"]["en"].get<std::string>();
            named += entry["meta"]["seller_id"] == 1 && name.find("Barq") != std::string::npos ? 1 : 0;
        }
        // One match would hardly tell a search from a lucky answer, and ten or more could spill
        // onto a second page, which the size check below does not load.
        QVERIFY(named > 1 && named < 10);
        // Waits for the size and not just for a model, because the unfiltered list may still be in
        // place when the search is sent.
        QTRY_VERIFY(c<SellerProductController>()->sellerProductModel
                    && c<SellerProductController>()->sellerProductModel->products->size() == named);
        for (const Product &found : *c<SellerProductController>()->sellerProductModel->products)
            QVERIFY(found.name.value_or(QString()).contains(QStringLiteral("Barq")));

        // Back returns to the product page.
        shop->header()->backButton()->click();
        // Compares pointers: the product page has to be the very one left earlier, not a new one
        // built for the same product.
        QTRY_COMPARE(top<ProductDetailsScreen>(), product);
        QCOMPARE(product->args().productId, qint64(101));
    }
};

QORVEL_TEST_MAIN(ShopSampleTest)
#include "tst_shop_sample.moc"
