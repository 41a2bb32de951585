// Paying end to end against the sample shop, from the dashboard: the checkout hands the
// order to the sample gateway, whose page opens in the real payment window (the web
// engine runs here; as root the test lets it run without its sandbox) and is paid,
// declined or left; and a bank transfer through the offline page. Each ends with the
// dashboard alone under the result dialog.
#include "app_context.h"
#include "common/basewidget/custom_button_widget.h"
#include "common/basewidget/custom_textfield_widget.h"
#include "common/basewidget/embedded_web_view.h"
#include "common/basewidget/navigator.h"
#include "data/datasource/remote/dio/dio_client.h"
#include "features/address/controllers/address_controller.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/auth/controllers/sign_in_controller.h"
#include "features/auth/domain/services/auth_service_interface.h"
#include "features/cart/controllers/cart_controller.h"
#include "features/checkout/checkout_routes.h"
#include "features/checkout/controllers/checkout_controller.h"
#include "features/checkout/placement_outcome.h"
#include "features/checkout/screens/digital_payment_screen.h"
#include "features/checkout/widgets/my_in_app_browser.h"
#include "features/checkout/widgets/order_place_dialog_widget.h"
#include "features/coupon/controllers/coupon_controller.h"
#include "features/dashboard/screens/dashboard_screen.h"
#include "features/offline_payment/offline_payment_routes.h"
#include "features/offline_payment/screens/offline_payment_screen.h"
#include "features/profile/controllers/profile_controller.h"
#include "localization/language_constrants.h"

#include "payment_window_testing.h"
#include "sample_shop_fixture.h"
#include "test_env.h"

#include <QCoro/QCoroTask>
#include <QLineEdit>
#include <QToolButton>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace {

// The shop's own customer; the tests that sign in use this account, so the orders and cart lines
// they leave in the shared sample shop belong to the same customer.
const QString kCustomer = QStringLiteral("+9647801234567");
const QString kPassword = QStringLiteral("qorvel-sample");
// A mouse of Nadir Electronics, without options.
constexpr qint64 kMouse = 109;

template<typename T>
T *run()
{
    // Read afresh on each call, because init() opens a new window for every test. The context is
    // used without a null check, so call this only between openWindow() and closeWindow().
    return navigatorKey.currentContext()->read<T>();
}

AddressModel guestAddress()
{
    AddressModel a;
    // The guest id is read when the address is built, so build it after init() has saved the id of
    // the current test; the address then belongs to the same guest as the cart.
    a.guest_id = run<AuthController>()->getGuestToken();
    a.contact_person_name = QStringLiteral("Guest Shopper");
    a.address_type = QStringLiteral("home");
    a.address = QStringLiteral("Street 3, Mansour");
    a.city = QStringLiteral("Baghdad");
    a.zip = QStringLiteral("10013");
    a.phone = QStringLiteral("+9647705550101");
    a.country = QStringLiteral("Iraq");
    a.latitude = QStringLiteral("33.31");
    a.longitude = QStringLiteral("44.36");
    a.email = QStringLiteral("guest@example.com");
    return a;
}

} // namespace

// One sample shop serves all the tests, while each test gets its own window, guest id and
// dashboard. Orders pile up in the shop from one test to the next, so the tests compare order
// counts with a count taken earlier instead of with fixed numbers.
class PaymentSampleTest : public QObject
{
    Q_OBJECT

    SampleShopFixture m_sample{{registerAuth, registerCart, registerAddresses, registerCoupons, registerCheckout,
                                registerGateway}};

    Navigator *nav() const { return m_sample.navigator(); }

    // Puts one mouse into the cart of whoever is current, the guest or the signed-in customer, and
    // blocks until the shop has answered. It tells only that the request succeeded; checkedLines()
    // shows what the cart holds.
    static bool addMouse()
    {
        CartModelBody body;
        body.id = kMouse;
        const ApiResponse added = QCoro::waitFor(run<CartController>()->addToCartAPI(body, {}, {}));
        return added.isOk();
    }

    static QList<qint64> checkedLines()
    {
        // The cart is fetched again each time, so the ids show what the shop holds now and not
        // what the controller remembered from before the payment.
        QCoro::waitFor(run<CartController>()->getCartData());
        QList<qint64> ids;
        for (const CartModel &line : run<CartController>()->cartList)
            if (line.is_checked)
                ids << line.id.value_or(0);
        return ids;
    }

    // Chooses the first saved address for both delivery and billing. With no saved address it
    // returns false before any index is set; otherwise the last check proves that the index really
    // led to an address id.
    static bool chooseFirstAddress()
    {
        const std::vector<AddressModel> saved = QCoro::waitFor(run<AddressController>()->getAddressList());
        if (saved.empty())
            return false;
        run<CheckoutController>()->setAddressIndex(0);
        run<CheckoutController>()->setBillingAddressIndex(0);
        return run<CheckoutController>()->addressId().has_value();
    }

    OrderPlaceDialogWidget *resultDialog() const
    {
        // Null when there is no navigator, no overlay, or an overlay of another type on top, so
        // the call serves both as a condition to wait on and as access to the dialog.
        return nav() ? qobject_cast<OrderPlaceDialogWidget *>(nav()->topOverlay()) : nullptr;
    }

    // The checkout asks for the first gateway's page, which takes its place and opens in
    // the payment window; true once the sample gateway's page has loaded there.
    // `onThePage` runs once the checkout page has opened (which empties what was typed).
    bool payThroughTheGateway(const std::function<void()> &onThePage = {})
    {
        nav()->pushNamed(CheckoutRoutes::checkout, CheckoutArgs{});
        // The handle is taken while the checkout page is still on top. It goes along with the
        // reply, which needs to know the page the request came from once other pages have opened.
        const PageHandle checkoutPage = nav()->pageHandleOf(nav()->topPage());
        if (onThePage)
            onThePage();
        CheckoutController *checkout = run<CheckoutController>();
        checkout->setDigitalPaymentMethodName(0, QStringLiteral("stripe"));
        const AddressIdTexts ids = checkout->addressIdTexts(true);
        const CouponPair coupon = run<CouponController>()->pairToSend();
        OrderValues order;
        order.addressId = ids.addressId;
        order.billingAddressId = ids.billingAddressId;
        order.couponCode = coupon.code;
        order.couponDiscount = coupon.discount;
        // Waits for the shop's answer to the request for a payment page. An answer that is not ok
        // ends the helper with false, before any page is looked at.
        const ApiResponse asked = QCoro::waitFor(
            checkout->place(order, PaymentChoice::digitalGateway, PlacementReply{{}, checkoutPage}));
        if (!asked.isOk())
            return false;
        auto *page = qobject_cast<DigitalPaymentScreen *>(nav()->topPage());
        // Depth 2 is the dashboard plus the payment page. Had the payment page been stacked on the
        // checkout instead of replacing it, the depth would be 3.
        if (!page || nav()->depth() != 2)
            return false;
        // The gateway is another origin than the shop, and its page carries the shop's
        // return addresses.
        const QUrl link(page->redirectLink());
        // Shop and gateway run on the same machine, so the port is what tells their origins apart.
        if (link.port() == QUrl(m_sample.baseUrl()).port() || !page->redirectLink().contains(QStringLiteral("payment-success")))
            return false;
        // The page loads in the web engine while the event loop runs, so the wait polls the
        // progress until it reaches 100, for 30 seconds at most.
        const bool loaded = QTest::qWaitFor([page] { return page->browser()->progress() == 100; }, 30000);
        return loaded && paymentWindow();
    }

    // Clicks a button of the gateway's page by its element id. The script runs asynchronously and
    // its result is not read, so a caller must wait for the effect, as outcomeShows() does. The
    // payment window must already be open, which a true result of payThroughTheGateway() ensures.
    void press(const char *button)
    {
        QWebEngineView *view = paymentWindow()->findChild<QWebEngineView *>();
        view->page()->runJavaScript(QStringLiteral("document.getElementById('%1').click();").arg(QLatin1String(button)));
    }

    bool outcomeShows(const QString &titleKey)
    {
        // Dialog and page stack may settle at different moments, so both have to hold at once.
        // Depth 1 means that only the dashboard is left below the dialog.
        const bool shown = QTest::qWaitFor([this] { return resultDialog() && nav()->depth() == 1; }, 30000);
        // Dialog and depth are checked once more before the title is read, so the dialog is not
        // used when it has gone in the meantime.
        return shown && resultDialog() && nav()->depth() == 1 && nav()->topRouteName() == QLatin1String("DashBoardScreen")
               && resultDialog()->title() == getTranslated(titleKey);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Runs once for the whole class; a failed start ends the run with the fixture's own error
        // text.
        QVERIFY2(m_sample.start(SampleShopFixture::english()), qPrintable(m_sample.error()));
    }

    void init()
    {
        QVERIFY(m_sample.openWindow(QSize(800, 700)));
        // Static, so the count goes on through all tests and data rows: the first run gets guest
        // 8201, the next 8202. No run inherits the cart or addresses of an earlier guest.
        static int guest = 8200;
        // Saved before the dashboard opens, so the dashboard starts with the new guest and not the
        // previous one.
        sl.get<AuthServiceInterface>()->saveGuestId(QString::number(++guest));
        QVERIFY(m_sample.openDashboard(DashBoardArgs{true}));
    }

    void cleanup()
    {
        // Signing out goes through the navigator's context, so it has to come before the window
        // closes. Without it the next test would start as the customer instead of its guest.
        if (run<AuthController>()->isLoggedIn())
            run<AuthController>()->clearSharedData();
        m_sample.closeWindow();
    }

    void theSampleCustomerPaysAtTheGateway()
    {
        if (!EmbeddedWebViews::factory())
            QSKIP("no web engine here");
        // Signing in comes first, so that the mouse and the chosen address are the customer's and
        // not the guest's.
        QVERIFY(QCoro::waitFor(run<SignInController>()->login(kCustomer, kPassword)).isSuccess);
        QVERIFY(addMouse());
        const QList<qint64> checked = checkedLines();
        QVERIFY(!checked.isEmpty());
        QVERIFY(chooseFirstAddress());
        // Loads the customer's profile before the checkout; the noCustomerId result would mean
        // that the shop did not recognise the sign-in.
        QVERIFY(QCoro::waitFor(run<ProfileController>()->getUserInfo()) != ProfileController::noCustomerId);
        const size_t before = m_sample.shop().orders().size();
        QVERIFY(payThroughTheGateway());
        // Nothing is ordered before the shopper pays.
        QCOMPARE(m_sample.shop().orders().size(), before);
        press("pay");
        QVERIFY(outcomeShows(QStringLiteral("order_placed")));
        QCOMPARE(resultDialog()->description(), getTranslated("your_order_placed"));
        // The dialog may show before the window is gone, so its closing is polled for.
        QTRY_VERIFY(!paymentWindow());
        // Only growth is asked for, not an exact number. It also makes sure that the list has a
        // last order for the next two checks.
        QVERIFY(m_sample.shop().orders().size() > before);
        QCOMPARE(m_sample.shop().orders().back()["payment_method"], nlohmann::ordered_json("stripe"));
        QCOMPARE(m_sample.shop().orders().back()["payment_status"], nlohmann::ordered_json("paid"));
        // The lines paid for left the cart.
        QVERIFY(checkedLines().isEmpty());
    }

    void declinedOrClosedTheOrderStays_data()
    {
        // Two ways of not paying, with the same expected outcome: the gateway's decline button and
        // the window's own close button.
        QTest::addColumn<bool>("decline");
        QTest::newRow("Decline") << true;
        QTest::newRow("window closed") << false;
    }

    void declinedOrClosedTheOrderStays()
    {
        QFETCH(bool, decline);
        if (!EmbeddedWebViews::factory())
            QSKIP("no web engine here");
        QVERIFY(QCoro::waitFor(run<SignInController>()->login(kCustomer, kPassword)).isSuccess);
        QVERIFY(addMouse());
        // Kept to compare with the cart afterwards: the same line ids in the same order must still
        // be checked, so the shopper can try again.
        const QList<qint64> checked = checkedLines();
        QVERIFY(chooseFirstAddress());
        QVERIFY(QCoro::waitFor(run<ProfileController>()->getUserInfo()) != ProfileController::noCustomerId);
        const size_t before = m_sample.shop().orders().size();
        QVERIFY(payThroughTheGateway());
        if (decline)
            press("decline");
        else
            paymentWindow()->findChild<QToolButton *>(QStringLiteral("paymentWindowClose"))->click();
        QVERIFY(outcomeShows(QStringLiteral("payment_failed")));
        QCOMPARE(resultDialog()->description(), getTranslated("your_payment_failed"));
        // Neither way out may leave an order behind, not even an unpaid one.
        QCOMPARE(m_sample.shop().orders().size(), before);
        QCOMPARE(checkedLines(), checked);
    }

    void aGuestsPaymentMakesAnAccount()
    {
        if (!EmbeddedWebViews::factory())
            QSKIP("no web engine here");
        QVERIFY(addMouse());
        // The guest has no saved address yet, so one is stored first; otherwise
        // chooseFirstAddress() would find an empty list and return false.
        QVERIFY(QCoro::waitFor(run<AddressController>()->addAddress(guestAddress())).isOk());
        QVERIFY(chooseFirstAddress());
        CheckoutController *checkout = run<CheckoutController>();
        // Handed over as a callback because opening the checkout page empties the password; set
        // before the page opened, the request for an account would be lost.
        const auto askForAnAccount = [checkout] {
            checkout->setIsCheckCreateAccount(true);
            checkout->setPassword(QStringLiteral("qorvel-new-88"));
        };
        QVERIFY(payThroughTheGateway(askForAnAccount));
        press("pay");
        // This title differs from the plain "order_placed" one, so it shows that the account was
        // made along with the order.
        QVERIFY(outcomeShows(QStringLiteral("order_placed_Account_Created")));
    }

    void aBankTransferWithItsAnswers()
    {
        // No check for the web engine here: a bank transfer stays on the application's own pages.
        QVERIFY(QCoro::waitFor(run<SignInController>()->login(kCustomer, kPassword)).isSuccess);
        QVERIFY(addMouse());
        QVERIFY(chooseFirstAddress());
        CheckoutController *checkout = run<CheckoutController>();
        // The payment methods are fetched, and the offline choice made, before the offline page is
        // pushed, so the page finds them when it opens.
        QVERIFY(QCoro::waitFor(checkout->getOfflinePaymentList()).isOk());
        checkout->setOfflineChecked(QStringLiteral("offline"));
        std::shared_ptr<RouteNavigator> routes = sl.get<RouteNavigator>();
        nav()->pushNamed(CheckoutRoutes::checkout, CheckoutArgs{});
        // The page stack is now dashboard, checkout and offline page. The depth of 1 that
        // outcomeShows() waits for therefore also proves that both upper pages were removed. The
        // callback holds the navigator by shared pointer, so it stays usable however long the page
        // keeps the callback; without success it shows nothing.
        nav()->pushNamed(OfflinePaymentRoutes::offlinePayment,
                         OfflinePaymentArgs{Money(25), [routes](bool success, const QString &, const QString &, bool user) {
                                                if (success)
                                                    PlacementOutcome::showOrderPlaced(*routes, user);
                                            }});
        auto *page = qobject_cast<OfflinePaymentScreen *>(nav()->topPage());
        QVERIFY(page);
        QCOMPARE(page->cards().size(), 2);
        // Field 0 takes the transaction number and field 1 the sender's name, as the order's
        // payment info shows at the end.
        QCOMPARE(page->answerFields().size(), 2);
        // The transaction number left blank: asked for, nothing sent.
        page->answerFields()[1]->lineEdit()->insert(QStringLiteral("Ali Hassan"));
        page->proceedButton()->click();
        QVERIFY(!page->answerFields()[0]->errorText().isEmpty());
        // The request count, and not only the error text, proves that the incomplete form stayed
        // on the page.
        QCOMPARE(m_sample.backend().countTo(QStringLiteral("/api/v1/customer/order/place-by-offline-payment")), 0);
        // Only the missing answer is added. The name typed before the refused attempt must have
        // survived it, since the order is checked for it below.
        page->answerFields()[0]->lineEdit()->insert(QStringLiteral("TX-40921"));
        page->noteField()->lineEdit()->insert(QStringLiteral("Paid at the Karrada branch"));
        page->proceedButton()->click();
        QVERIFY(outcomeShows(QStringLiteral("order_placed")));
        const nlohmann::ordered_json &order = m_sample.shop().orders().back();
        QCOMPARE(order["payment_method"], nlohmann::ordered_json("offline_payment"));
        QCOMPARE(order["offline_payment_info"]["transaction_number"], nlohmann::ordered_json("TX-40921"));
        QCOMPARE(order["offline_payment_info"]["sender_name"], nlohmann::ordered_json("Ali Hassan"));
        QCOMPARE(order["payment_note"], nlohmann::ordered_json("Paid at the Karrada branch"));
    }
};

QORVEL_TEST_MAIN_AFTER(PaymentSampleTest, prepareEngine)
#include "tst_payment_sample.moc"
