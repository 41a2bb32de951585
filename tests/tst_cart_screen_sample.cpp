// The cart page end to end against the sample shop, from the dashboard: a guest opens
// the cart from the More menu, changes a quantity and removes a line; the sample
// customer opens the cart tab, meets the minimum warning, the vacation mark and free
// delivery, ticks a shop, brings it to its minimum, picks its shipping method and
// reaches checkout with the cart's values.
#include "money_testing.h"
#include "app_context.h"
#include "common/basewidget/custom_app_bar_widget.h"
#include "common/basewidget/custom_button_widget.h"
#include "common/basewidget/navigator.h"
#include "di_container.h"
#include "features/checkout/screens/checkout_screen.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/auth/controllers/sign_in_controller.h"
#include "features/auth/domain/services/auth_service_interface.h"
#include "features/cart/cart_routes.h"
#include "features/cart/controllers/cart_controller.h"
#include "features/cart/screens/cart_screen.h"
#include "features/cart/widgets/cart_quantity_button.h"
#include "features/cart/widgets/cart_widget.h"
#include "features/checkout/checkout_routes.h"
#include "features/dashboard/screens/dashboard_screen.h"
#include "features/more/screens/more_screen.h"
#include "features/more/widgets/more_horizontal_section.h"
#include "features/more/widgets/square_button_widget.h"
#include "features/shipping/controllers/shipping_controller.h"
#include "features/shipping/widgets/shipping_method_bottom_sheet_widget.h"
#include "common/shipping/shipping_method_row.h"
#include "localization/language_constrants.h"

#include "sample_shop_fixture.h"
#include "test_env.h"

#include <QCheckBox>
#include <QLabel>
#include <QTest>
#include <QToolButton>

class CartScreenSampleTest : public QObject
{
    Q_OBJECT

    SampleShopFixture m_sample{{registerConfig, registerCatalogueLists, registerShopSellers, registerAuth, registerCart}};
    Navigator *m_nav = nullptr;

    CartController *cart() const { return runController<CartController>(); }
    ShippingController *shipping() const { return runController<ShippingController>(); }
    static CartWidget *lineOf(CartScreen *screen, qint64 productId)
    {
        for (CartWidget *tile : screen->lineTiles())
            if (tile->cartModel().product_id == productId)
                return tile;
        return nullptr;
    }
    // The group whose head is sold by `sellerId` (`sellerIs` "seller" or "admin").
    static int groupOf(CartScreen *screen, qint64 sellerId, const char *sellerIs)
    {
        const std::vector<CartGroup> &groups = screen->summary().groups;
        for (size_t i = 0; i < groups.size(); ++i) {
            const CartModel &head = runController<CartController>()->cartList[size_t(groups[i].head())];
            if (head.seller_id == sellerId && head.seller_is == QLatin1String(sellerIs))
                return int(i);
        }
        return -1;
    }
    bool settled() const
    {
        return !cart()->isLoading && !cart()->shippingFetchPending && !shipping()->isLoading && shipping()->shippingList;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(m_sample.start(SampleShopFixture::english()), qPrintable(m_sample.error()));
        QVERIFY(m_sample.openWindow(QSize(420, 900)));
        m_nav = m_sample.navigator();
        CartScreen::setFlashDuration(std::chrono::milliseconds(20));
    }

    void cleanupTestCase() { m_sample.closeWindow(); }

    void aGuestFromTheMoreMenu()
    {
        QVERIFY(m_sample.openDashboard(DashBoardArgs{true}));
        // A new guest's cart is empty: a mouse and two mugs go in.
        for (const auto &[product, quantity] : {std::pair{109, 1}, std::pair{132, 2}}) {
            CartModelBody body;
            body.id = product;
            body.quantity = quantity;
            QVERIFY(QCoro::waitFor(cart()->addToCartAPI(body, {}, {})).isOk());
        }
        auto *dashboard = m_sample.top<DashBoardScreen>();
        dashboard->setPage(4);
        auto *more = qobject_cast<MoreScreen *>(dashboard->tabScreen(4));
        QVERIFY(more);
        SquareButtonWidget *tile = more->section()->tile(CartRoutes::cart);
        QVERIFY(tile);
        tile->click();
        auto *screen = m_sample.top<CartScreen>();
        QVERIFY(screen);
        QVERIFY(screen->appBar()->backButton()->isVisibleTo(screen));
        QTRY_VERIFY(screen->state() == CartScreen::State::list && screen->lineTiles().size() == 2 && settled());

        // One more mouse.
        lineOf(screen, 109)->plusButton()->click();
        QTRY_COMPARE(lineOf(screen, 109)->quantityLabel()->text(), QStringLiteral("2"));
        QTRY_VERIFY(settled());
        // The mugs go: the line dragged open and its delete.
        CartWidget *mugs = lineOf(screen, 132);
        mugs->revealDelete(true);
        mugs->deleteAction()->click();
        QTRY_COMPARE(screen->lineTiles().size(), 1);
        QCOMPARE(screen->lineTiles()[0]->cartModel().product_id, 109);
        QCOMPARE(screen->lineTiles()[0]->cartModel().quantity, 2);

        screen->appBar()->backButton()->click();
        QTRY_VERIFY(m_sample.top<DashBoardScreen>());
    }

    void theCustomerChecksOut()
    {
        // Another guest, whose empty cart the sign-in moves into the customer's.
        sl.get<AuthServiceInterface>()->saveGuestId(QStringLiteral("7701"));
        const ResponseModel signedIn = QCoro::waitFor(
            runController<SignInController>()->login(QStringLiteral("+9647801234567"), QStringLiteral("qorvel-sample")));
        QVERIFY(signedIn.isSuccess);
        QVERIFY(m_sample.openDashboard(DashBoardArgs{true}));
        auto *dashboard = m_sample.top<DashBoardScreen>();
        dashboard->setPage(2);
        auto *screen = qobject_cast<CartScreen *>(dashboard->tabScreen(2));
        QVERIFY(screen);
        QVERIFY(screen->isTab());
        QVERIFY(!screen->appBar()->backButton()->isVisibleTo(screen));
        QTRY_VERIFY(screen->state() == CartScreen::State::list && screen->lineTiles().size() == 10 && settled());
        QTRY_VERIFY(screen->summary().groups.size() == 5);

        // Nadir Electronics is under its minimum and has no method yet.
        const int nadir = groupOf(screen, 1, "seller");
        QVERIFY(nadir >= 0);
        QVERIFY(screen->groupPart(nadir, QStringLiteral("minimumWarning")));
        QVERIFY(screen->summary().groups[size_t(nadir)].wantsMethod);
        // Home & Hearth is on vacation.
        const int vacation = groupOf(screen, 4, "seller");
        QVERIFY(screen->groupPart(vacation, QStringLiteral("closedMark")));
        QVERIFY(lineOf(screen, 137)->isShopClosed());
        // Sportive Zone reached its free delivery, the shop's own goods are on their way.
        auto *reached = qobject_cast<QLabel *>(screen->groupPart(groupOf(screen, 5, "seller"), QStringLiteral("freeDeliveryText")));
        QVERIFY(reached);
        QCOMPARE(reached->text(), getTranslated("you_got_free_delivery"));
        auto *onItsWay = qobject_cast<QLabel *>(screen->groupPart(groupOf(screen, 1, "admin"), QStringLiteral("freeDeliveryText")));
        QVERIFY(onItsWay);
        QCOMPARE(onItsWay->text(), getTranslated("add_more_for_free_delivery"));
        QVERIFY(lineOf(screen, 129)->notAvailableMark());
        QVERIFY(lineOf(screen, 164)->outOfStockLabel());

        // Checkout first: the shop without a method flashes and says so.
        screen->checkoutButton()->click();
        QVERIFY(screen->flashTimer()->isActive());

        // Nadir's whole group ticked...
        auto *box = qobject_cast<QCheckBox *>(screen->groupPart(nadir, QStringLiteral("groupCheckBox")));
        QVERIFY(box && !box->isChecked());
        box->click();
        QTRY_VERIFY(!m_nav->hasOverlay() && lineOf(screen, 182)->checkBox()->isChecked());
        QTRY_VERIFY(settled());
        // ...a second mouse brings it past its minimum...
        lineOf(screen, 109)->plusButton()->click();
        QTRY_VERIFY(!screen->groupPart(nadir, QStringLiteral("minimumWarning")));
        QTRY_VERIFY(settled());
        // ...and a method picked in its sheet.
        QWidget *chooser = screen->groupPart(nadir, QStringLiteral("shippingChooser"));
        QVERIFY(chooser);
        QTest::mouseClick(chooser, Qt::LeftButton);
        auto *sheet = qobject_cast<ShippingMethodBottomSheetWidget *>(m_nav->topOverlay());
        QVERIFY(sheet);
        QTRY_COMPARE(sheet->body(), ShippingMethodBottomSheetWidget::Body::methods);
        QCOMPARE(sheet->selectedIndex(), -1);
        QTest::mouseClick(sheet->rows()[0], Qt::LeftButton);
        sheet->selectButton()->click();
        QTRY_VERIFY(!m_nav->hasOverlay());
        QTRY_VERIFY(!screen->summary().groups[size_t(nadir)].wantsMethod && settled());
        QTRY_COMPARE(shipping()->chosenShippingList.size(), size_t(3));

        const CheckoutOutcome expected = screen->summary().outcome;
        QCOMPARE(expected.kind, CheckoutOutcome::Kind::checkout);
        screen->checkoutButton()->click();
        QTRY_COMPARE(m_nav->topRouteName(), CheckoutRoutes::checkout);
        auto *page = qobject_cast<CheckoutScreen *>(m_nav->topPage());
        QVERIFY(page);
        // The shop's goods 79 + 12, two mice of 19.99 on a 10 % clearance and a headset
        // 35.982 + 22, two dumbbells less 10 each and two bottles of 21 on a 20 % clearance
        // 130 + 33.6, the digital book less 20 % 12.
        QCOMPARE(page->args().amount.exactText(), QStringLiteral("324.582"));
        QCOMPARE(page->args().discount.exactText(), QStringLiteral("35.398"));
        QCOMPARE(page->args().quantity, qint64(10));
        QCOMPARE(page->args().shippingFee.exactText(), expected.args.shippingFee.exactText());
        QCOMPARE(page->args().tax.exactText(), expected.args.tax.exactText());
        QCOMPARE(page->args().hasPhysical, true);
        QCOMPARE(page->args().onlyDigitalGroup, true);
    }
};

QORVEL_TEST_MAIN(CartScreenSampleTest)
#include "tst_cart_screen_sample.moc"
