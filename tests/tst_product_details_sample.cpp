// The product page against the sample shop's modules: details by slug in both
// languages, counters and share links, and the product whose buy now asks for a
// shipping method, through the registry as the program runs.
#include "app_context.h"
#include "common/basewidget/navigator.h"
#include "data/local/cache_response.h"
#include "di_container.h"
#include "features/auth/domain/services/auth_service_interface.h"
#include "features/cart/controllers/cart_controller.h"
#include "features/product_details/controllers/product_details_controller.h"
#include "features/product_details/product_details_routes.h"
#include "features/product_details/screens/product_details_screen.h"
#include "features/product_details/widgets/product_shop_info_widget.h"
#include "features/product_details/widgets/product_title_widget.h"
#include "features/product_details/utils/cart_sheet_actions.h"
#include "localization/controllers/localization_controller.h"
#include "sample_shop_fixture.h"
#include "test_env.h"

#include <QCoro/QCoroTask>
#include <QTest>

// Each test runs the program anew: init() wipes the stored data, starts the registry and puts a
// navigator under navigatorKey, and cleanup() takes it all down again. The controllers are reached
// through that navigator's context, so a pointer to one must not be kept from one test to the
// next.
class TestProductDetailsSample : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_sample.listen()); }

    void init()
    {
        // Stored data, database, navigator key and registry are cleared before startProgram(), so
        // that the program starts with nothing left from the test before.
        TestEnv::wipeUserData();
        resetDatabaseForTests();
        m_sample.pointProgram();
        navigatorKey.reset();
        sl.reset();
        QVERIFY2(m_sample.startProgram(), qPrintable(m_sample.error()));
        m_navigator = new Navigator;
        navigatorKey.attach().setNavigator(m_navigator);
        // Static, so the number runs on through the tests: the first gets guest 9501, the next
        // 9502, and no two tests of a run share a guest.
        static int guest = 9500;
        sl.get<AuthServiceInterface>()->saveGuestId(QString::number(++guest));
    }

    void cleanup()
    {
        // An answer still on its way would reach a controller that the lines below destroy, so the
        // cart's request and then the database's barrier are awaited first.
        QTRY_VERIFY(!cart()->isLoading);
        QCoro::waitFor(database().barrier());
        // The navigator goes before the registry, since its pages work with controllers that the
        // registry supplies.
        delete m_navigator;
        navigatorKey.reset();
        sl.reset();
        resetDatabaseForTests();
    }

    // The seller's shirt: three colours, Size and Fabric, a sold-out variation; then its
    // counts and share link.
    void shirtDetailsCountsAndLink()
    {
        QCoro::waitFor(details()->getProductDetails(QStringLiteral("112"), QStringLiteral("classic-oxford-shirt-453d70")));
        QVERIFY(details()->productDetailsModel);
        const ProductDetailsModel &shirt = *details()->productDetailsModel;
        QCOMPARE(shirt.id, std::optional<qint64>(112));
        QCOMPARE(shirt.colors_formatted->size(), size_t(3));
        QCOMPARE(shirt.choice_options->size(), size_t(2));
        // At least one variation must have a stock of 0; which one does not matter.
        QVERIFY(std::any_of(shirt.variation->begin(), shirt.variation->end(),
                            [](const Variation &v) { return v.qty == 0; }));
        QVERIFY(shirt.seller);
        QCoro::waitFor(details()->getCount(QStringLiteral("112")));
        QVERIFY(details()->productOrderCount);
        QCoro::waitFor(details()->getSharableLink(QStringLiteral("classic-oxford-shirt-453d70")));
        QVERIFY(details()->sharableLink);
        // The end names the product and the start names the sample shop's address; what stands
        // between them is left open.
        QVERIFY(details()->sharableLink->endsWith(QStringLiteral("/product/classic-oxford-shirt-453d70")));
        QVERIFY(details()->sharableLink->startsWith(m_sample.baseUrl()));
    }

    // The shirt's page at a phone's width: the title's lines stand together; room the
    // page has to spare goes below its rows, never between the name, prices and stars.
    void shirtTitleLinesStandTogether()
    {
        m_navigator->resize(400, 860);
        m_navigator->show();
        m_navigator->pushNamed(ProductDetailsRoutes::productDetails,
                               ProductDetailsArgs{112, QStringLiteral("classic-oxford-shirt-453d70"), false});
        auto *page = qobject_cast<ProductDetailsScreen *>(m_navigator->topPage());
        QVERIFY(page);
        QTRY_VERIFY(page->showsRecord());
        // The height is measured only once the shop card is drawn, because content arriving later
        // can still move the rows.
        QTRY_VERIFY(page->shopInfo() && page->shopInfo()->drawsShop());
        QTRY_VERIFY(page->titleWidget()->isVisible());
        // A title given spare room would be taller than its size hint, so equal heights mean that
        // nothing was stretched.
        QTRY_COMPARE(page->titleWidget()->height(), page->titleWidget()->sizeHint().height());
    }

    void unknownSlugClearsTheRecord()
    {
        QCoro::waitFor(details()->getProductDetails(QStringLiteral("112"), QStringLiteral("classic-oxford-shirt-453d70")));
        // Without a record here, the missing one after the second call would prove nothing.
        QVERIFY(details()->productDetailsModel);
        QCoro::waitFor(details()->getProductDetails(QStringLiteral("999"), QStringLiteral("no such/product")));
        QVERIFY(!details()->productDetailsModel);
    }

    // Buy now on the T-shirt: the shop asks for a method, then answers with the line and
    // the chosen method's cost.
    void buyNowAsksForAShippingMethod()
    {
        QCoro::waitFor(details()->getProductDetails(QStringLiteral("114"), QStringLiteral("everyday-cotton-t-shirt-b430d2")));
        QVERIFY(details()->productDetailsModel);
        const ProductDetailsModel shirt = *details()->productDetailsModel;
        // The variation index is dereferenced just below, so the controller has to be initialised
        // with the product first.
        details()->initData(shirt, int(shirt.minimum_order_qty));
        CartSheetChoice choice;
        choice.variationIndex = *details()->variationIndex;
        choice.quantity = 1;
        const CartSheetValues values = cartSheetValuesFor(shirt, choice);
        const CartModelBody body = cartBodyFor(shirt, values, 1);
        AddToCartOptions buyNow;
        buyNow.buyNow = 1;
        const ApiResponse first =
            QCoro::waitFor(cart()->addToCartAPI(body, *shirt.choice_options, choice.variationIndex, buyNow));
        // The question for a method comes as a successful answer; only its body, read by
        // readBuyNowAnswer(), tells it from a finished purchase.
        QVERIFY(first.isOk());
        const BuyNowNext asked = readBuyNowAnswer(first.body(), cart()->configuration());
        QCOMPARE(int(asked.kind), int(BuyNowNext::Kind::chooseShipping));
        QCOMPARE(asked.methods.size(), size_t(2));

        // The same body goes out again, now with the second method offered (index 1) marked as
        // chosen.
        buyNow.shippingMethodExist = 1;
        buyNow.shippingMethodId = asked.methods[1].id;
        const ApiResponse second =
            QCoro::waitFor(cart()->addToCartAPI(body, *shirt.choice_options, choice.variationIndex, buyNow));
        const BuyNowNext ready = readShippingChoiceAnswer(second.body(), cart()->configuration());
        QCOMPARE(int(ready.kind), int(BuyNowNext::Kind::checkout));
        QCOMPARE(ready.checkout.quantity, qint64(1));
        // The fee may exceed the chosen method's cost but not fall below it; a method without a
        // cost counts as 0.
        QVERIFY(ready.checkout.shippingFee >= asked.methods[1].cost.value_or(0));
        QVERIFY(ready.checkout.amount > 0);
    }

private:
    CartController *cart() { return navigatorKey.currentContext()->read<CartController>(); }
    ProductDetailsController *details() { return navigatorKey.currentContext()->read<ProductDetailsController>(); }

    SampleShopFixture m_sample{{registerCart, registerProductDetails, registerReviews, registerShopSellers,
                                registerCatalogueLists, registerCataloguePictures}};
    Navigator *m_navigator = nullptr;
};

QORVEL_TEST_MAIN(TestProductDetailsSample)
#include "tst_product_details_sample.moc"
