// The checkout page offscreen against the fake backend: what opening it asks for and in
// which order, the summary, the four checks before an order, each placement's request,
// the wallet dialog's rule, one placement however often "proceed" or "submit" is
// pressed, the outcomes, and the address card with a guest's account offer.
#include "app_context.h"
#include "common/basewidget/amount_widget.h"
#include "common/basewidget/custom_app_bar_widget.h"
#include "common/basewidget/custom_button_widget.h"
#include "common/basewidget/custom_textfield_widget.h"
#include "common/basewidget/elided_label.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/shrink_to_fit_label.h"
#include "common/basewidget/tick_box.h"
#include "common/basewidget/toast_host.h"
#include "data/datasource/remote/dio/dio_client.h"
#include "data/local/settings_store.h"
#include "features/address/address_routes.h"
#include "features/address/controllers/address_controller.h"
#include "features/address/screens/saved_address_list_screen.h"
#include "features/checkout/checkout_routes.h"
#include "features/checkout/controllers/checkout_controller.h"
#include "features/checkout/screens/checkout_screen.h"
#include "features/checkout/widgets/create_account_widget.h"
#include "features/checkout/widgets/order_place_dialog_widget.h"
#include "features/checkout/widgets/payment_method_bottom_sheet_widget.h"
#include "features/checkout/widgets/shipping_details_widget.h"
#include "features/checkout/widgets/wallet_payment_widget.h"
#include "features/coupon/controllers/coupon_controller.h"
#include "features/coupon/widgets/coupon_apply_widget.h"
#include "features/installment/controllers/installment_controller.h"
#include "features/offline_payment/offline_payment_routes.h"
#include "features/offline_payment/screens/offline_payment_screen.h"
#include "features/profile/controllers/profile_controller.h"
#include "features/splash/controllers/splash_controller.h"
#include "helper/fire_and_forget.h"
#include "core/money/price_converter.h"
#include "helper/json_full.h"
#include "helper/text_direction.h"
#include "localization/language_constrants.h"
#include "utill/app_constants.h"

#include "shown_currency.h"
#include "fake_backend.h"
#include "painted_texts.h"
#include "screen_test_program.h"
#include "test_env.h"

#include <QCoro/QCoroTask>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QToolButton>

Q_DECLARE_METATYPE(Json)

namespace {

// Each path serves twice: to register a fake answer and to count or find the requests sent to it
// afterwards. Keeping it in one constant stops the two from drifting apart, which would let a
// "nothing was sent" check pass on a misspelt path.
const QString kAddresses = QStringLiteral("/api/v1/customer/address/list");
const QString kCart = QStringLiteral("/api/v1/cart");
const QString kChosenShipping = QStringLiteral("/api/v1/shipping-method/chosen");
const QString kOfflineList = QStringLiteral("/api/v1/customer/order/offline-payment-method-list");
const QString kApplicable = QStringLiteral("/api/v1/coupon/applicable-list");
const QString kPreview = QStringLiteral("/api/v1/customer/installments/preview");
const QString kInstallmentCheckout = QStringLiteral("/api/v1/customer/installments/checkout");
// Cash and wallet orders are GET requests that carry their fields in the query string, so the
// tests read them with queryValue. The instalment and gateway requests are POSTs with a JSON body,
// read with json().
const QString kCod = QStringLiteral("/api/v1/customer/order/place");
const QString kWallet = QStringLiteral("/api/v1/customer/order/place-by-wallet");
const QString kDigital = QStringLiteral("/api/v1/digital-payment");
const QString kProfile = QStringLiteral("/api/v1/customer/info");

// The tests choose by position in this list, while the requests carry the id: position 0 goes out
// as 12 and position 1 as 13. The two streets differ as well, so the card's text tells which
// address it shows. The types are written "HOME" and "office" on purpose: shown as "Home" and
// "Office", they prove that both ends of the word are put right.
Json addresses()
{
    const auto address = [](qint64 id, const char *type, const char *name, const char *street, const char *city) {
        return Json{{"id", id},        {"contact_person_name", name}, {"address_type", type}, {"address", street},
                    {"city", city},    {"zip", "10001"},              {"phone", "+9647801234567"},
                    {"country", "IQ"}, {"is_billing", false}};
    };
    return Json::array({address(12, "HOME", "Sample Customer", "Street 52, Karrada", "Baghdad"),
                        address(13, "office", "Sample Customer", "100 Metre Street", "Erbil")});
}

Json offlineMethods()
{
    return Json{{"offline_methods",
                 Json::array({Json{{"id", 1}, {"method_name", "Bank transfer"}},
                              Json{{"id", 2}, {"method_name", "Transfer office"}}})}};
}

// The figures agree with each other: 100 + 12 = 112, and four months of 28 are 112 again. Keep
// that so when changing one of them.
Json preview(bool available = true)
{
    return Json{{"available", available}, {"percentage", "12.5"}, {"months", 4},          {"base_price", 100},
                {"markup_amount", 12},    {"total_price", 112},   {"monthly_amount", 28}, {"final_installment_amount", 28}};
}

// Marks an answer to be kept back by the backend until releaseHeld. A placement then stays in
// flight for as long as a test needs to press again. Wait for heldCount to reach 1 before
// releasing, since the request has to arrive first.
FakeResponse held(FakeResponse response)
{
    response.held = true;
    return response;
}

// For literals only: value() throws when the text is not an amount. Going through text keeps
// figures such as 7.25 out of floating point.
Money money(const char *text) { return Money::fromText(std::string_view(text)).value(); }

// The amount is already net of the product discount. The page adds the discount back for its
// sub-total, 100 + 10 = 110, and takes it off again below, so without a coupon the total is 110 +
// 5 - 10 + 2.5 = 107.5.
CheckoutArgs physicalOrder(qint64 quantity = 2)
{
    CheckoutArgs args;
    args.amount = money("100");
    args.shippingFee = money("5");
    args.discount = money("10");
    args.tax = money("2.5");
    // With true here, a cash order would open the payment sheet instead of being placed, and the
    // placement tests would send nothing.
    args.onlyDigitalGroup = false;
    args.hasPhysical = true;
    args.quantity = quantity;
    return args;
}

} // namespace

// Qt Test runs init and cleanup around every test function and again for every row of its _data
// slot, so each row gets its own navigator and request log, while the backend is started once for
// the whole run. The log m_sent sees a request as soon as the client sends it and can be compared
// at once. The backend's counts grow only when the request arrives, so those are waited for.
class TestCheckoutScreen : public QObject
{
    Q_OBJECT

    FakeBackend m_backend;
    // Set by init and deleted by cleanup. It is null between cases, which is why resultDialog
    // checks it.
    Navigator *m_nav = nullptr;
    std::shared_ptr<SentRequests> m_sent;

    // The controllers are looked up at each call instead of being stored in members, so no pointer
    // is carried over from one case to the next.
    CheckoutController *checkout() const { return runController<CheckoutController>(); }
    CouponController *coupons() const { return runController<CouponController>(); }
    AddressController *addressBook() const { return runController<AddressController>(); }
    InstallmentController *installments() const { return runController<InstallmentController>(); }
    ProfileController *profile() const { return runController<ProfileController>(); }
    SplashController *splash() const { return runController<SplashController>(); }

    // A customer is simply a stored login token here, and a guest is its absence. No login request
    // is made, so nothing extra shows up in the request log.
    void signIn() const
    {
        sl.get<SettingsStore>()->setString(QString::fromLatin1(AppConstants::userLoginToken), QStringLiteral("tok-1"));
    }
    void signOut() const { sl.get<SettingsStore>()->remove(QString::fromLatin1(AppConstants::userLoginToken)); }

    // The fixture's configuration with the changes a case asks for.
    void setConfig(const Json &changes = Json::object())
    {
        // The fixture is read afresh on every call, so changes do not pile up: a second call
        // starts from the fixture again and drops what the first one changed.
        Json json = FakeBackend::fixtureJson(QStringLiteral("api/v1/config.json"));
        for (const auto &[key, value] : changes.items()) {
            // A null value means "take the key out", so that a case can show a configuration that
            // lacks the key altogether rather than one holding a null.
            if (value.is_null())
                json.erase(key);
            else
                json[key] = value;
        }
        splash()->configModel = readRecord<ConfigModel>(JsonValue(json));
        // The macro returns from this helper only. The failure is recorded, but the calling test
        // carries on with its next line.
        QVERIFY(splash()->configModel);
        // The model was assigned directly, which tells nobody, so listeners have to be notified by
        // hand.
        splash()->notifyListeners();
    }

    // Returns right after the page is pushed, without waiting for any answer, so a test can see
    // what is requested synchronously. The result is null when the top page is not the checkout.
    CheckoutScreen *open(const CheckoutArgs &args = physicalOrder())
    {
        m_nav->pushNamed(CheckoutRoutes::checkout, args);
        auto *screen = qobject_cast<CheckoutScreen *>(m_nav->topPage());
        return screen;
    }
    // Opened, and every answer of the opening in.
    CheckoutScreen *openSettled(const CheckoutArgs &args = physicalOrder())
    {
        // The macros below contain a bare return, which does not compile in a function that
        // returns a pointer, so each sits in its own void lambda. A timeout is therefore recorded
        // as a failure, but the screen is still returned.
        CheckoutScreen *screen = open(args);
        // The list is waited for first because the tests choose addresses by position in it. After
        // that the remaining answers are let in, so that later counts are not disturbed by the
        // opening.
        [&] { QTRY_VERIFY(addressBook()->addressList.has_value()); }();
        [&] { QTRY_COMPARE(m_sent->inFlight(), 0); }();
        return screen;
    }
    // The defaults differ on purpose: delivery goes out as id 12 and billing as id 13, so swapped
    // fields would show up in a request.
    void chooseAddresses(int delivery = 0, int billing = 1)
    {
        checkout()->setAddressIndex(delivery);
        checkout()->setBillingAddressIndex(billing);
    }
    // Reading empties the host: each message is dismissed to bring up the next, until the current
    // one is empty. A second call returns nothing new, so a test that needs the texts twice has to
    // keep the list.
    QStringList toasts() const
    {
        QStringList texts;
        ToastHost *host = m_nav->toastHost();
        while (!host->currentMessage().isEmpty()) {
            texts << host->currentMessage();
            host->dismissCurrent();
        }
        return texts;
    }
    void clickProceed(CheckoutScreen *screen) { QTest::mouseClick(screen->proceedButton(), Qt::LeftButton); }
    // Success answers for the three placements whose outcome is a finished order. A test that
    // needs a held or failing answer registers its own for that path.
    void servePlacements()
    {
        m_backend.onJson("GET", kCod, Json{{"message", "Order placed"}});
        m_backend.onJson("GET", kWallet, Json{{"message", "Order placed"}});
        m_backend.onJson("POST", kInstallmentCheckout, Json{{"message", "created"}}, 201);
    }
    // Null while there is no overlay or while the top one is something else, such as the wallet
    // dialog. That makes it suitable for polling with QTRY_VERIFY until the order has gone
    // through.
    OrderPlaceDialogWidget *resultDialog() const
    {
        return m_nav ? qobject_cast<OrderPlaceDialogWidget *>(m_nav->topOverlay()) : nullptr;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The backend has to be up before the program starts, because the program is handed the
        // backend to talk to.
        QVERIFY(m_backend.start());
        QString error;
        QVERIFY2(ScreenTestProgram::start(m_backend, &error), qPrintable(error));
        m_nav = nullptr;
    }

    void init()
    {
        m_nav = ScreenTestProgram::freshNavigator(m_backend);
        m_nav->resize(800, 900);
        // One millisecond instead of the normal duration, so that dialogs come and go well within
        // the waits.
        m_nav->setAnimatedDialogDuration(std::chrono::milliseconds(1));
        m_nav->show();
        // A page beneath the checkout, as when it is opened from the cart. It also gives the depth
        // checks their meaning: after a successful order the depth is 1, so both the cart and the
        // checkout must have left the stack.
        m_nav->push(new QWidget, QStringLiteral("CartScreen"));
        // Attached before the checkout opens, because openingAsksInOrder compares the log from its
        // very first entry.
        m_sent = SentRequests::attachTo(sl.get<DioClient>()->transport());
        // Every case starts as a customer. Guest cases call signOut themselves, and do so before
        // opening, since the opening already asks for different things.
        signIn();
        setConfig();
        // Answers for everything the opening may request, so that openSettled can finish. Paths
        // that only some tests reach, such as the profile and the placements, are registered in
        // those tests.
        m_backend.onJson("GET", kAddresses, addresses());
        m_backend.onJson("GET", kCart, Json::array());
        m_backend.onJson("GET", kChosenShipping, Json::array());
        m_backend.onJson("GET", kOfflineList, offlineMethods());
        m_backend.onJson("GET", kApplicable, Json::array());
        m_backend.onJson("GET", kPreview, preview());
    }

    void cleanup()
    {
        // An answer still on its way must not arrive after the page is gone or turn up in the next
        // case, so the requests are let finish before the navigator is deleted.
        QTRY_COMPARE(m_sent->inFlight(), 0);
        // Called for its side effect, which is to dismiss what is left. It needs the navigator's
        // toast host, so it comes before the delete.
        toasts();
        delete m_nav;
        m_nav = nullptr;
        // The global key must not go on naming the navigator just deleted.
        navigatorKey.reset();
        signOut();
    }

    // ---- opening ----

    void openingAsksInOrder_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::newRow("customer") << true;
        QTest::newRow("guest") << false;
    }

    void openingAsksInOrder()
    {
        QFETCH(bool, signedIn);
        if (!signedIn)
            signOut();
        // Leftovers of an imagined earlier visit: an instalment offer, a payment choice, a note
        // and the account tick. They are set before opening, because the point is that opening
        // clears them.
        installments()->installmentPreview = InstallmentPreview::fromJson(JsonValue(preview()));
        checkout()->setOfflineChecked(QStringLiteral("cod"));
        checkout()->setOrderNote(QStringLiteral("old note"));
        checkout()->setIsCheckCreateAccount(true);
        // Uses open and not openSettled: the order is compared before the event loop runs again,
        // so only requests started directly by the opening count.
        CheckoutScreen *screen = open();
        QVERIFY(screen);
        // Started at once, in the page's order, none awaited (the cart reads its row
        // first, so its request comes a moment later).
        QStringList expected{kAddresses, kChosenShipping, kOfflineList};
        if (signedIn)
            expected << kApplicable;
        // Only the front of the log is compared, since the cart's request follows later and is
        // counted on its own below.
        QCOMPARE(m_sent->paths().mid(0, expected.size()), expected);
        QTRY_COMPARE(m_sent->countTo(kCart), 1);
        // Nothing chosen or typed survives from the visit before.
        QVERIFY(!checkout()->codChecked());
        QVERIFY(checkout()->orderNote().isEmpty());
        QVERIFY(!checkout()->isCheckCreateAccount());
        // After the first frame: a customer's offer; a guest's is gone.
        if (signedIn) {
            QTRY_COMPARE(m_sent->countTo(kPreview), 1);
        } else {
            QTRY_VERIFY(!installments()->installmentPreview);
            // A count of zero proves something only once everything has settled. Without this wait
            // a late request for the preview or the coupons would be missed.
            QTRY_COMPARE(m_sent->inFlight(), 0);
            QCOMPARE(m_sent->countTo(kPreview), 0);
            QCOMPARE(m_sent->countTo(kApplicable), 0);
            QVERIFY(screen->couponRow()->isHidden());
        }
        QCOMPARE(screen->appBar()->title(), getTranslated("checkout"));
        QVERIFY(!screen->appBar()->backButton()->isHidden());
    }

    void noOfflineListWithoutOfflinePayment()
    {
        // The nullptr becomes a JSON null, which setConfig takes as the order to remove the key.
        setConfig(Json{{"offline_payment", nullptr}});
        openSettled();
        QCOMPARE(m_sent->countTo(kOfflineList), 0);
    }

    void anEarlierCouponsDiscountIsGone()
    {
        coupons()->couponCode = QStringLiteral("QORVEL10");
        coupons()->discount = money("10");
        CheckoutScreen *screen = openSettled();
        // Only the discount is dropped, while the code stays in the controller. cashOnDelivery
        // covers the consequence: a code without a discount is not sent.
        QVERIFY(!coupons()->discount);
        QCOMPARE(coupons()->couponCode, QStringLiteral("QORVEL10"));
        QCOMPARE(screen->couponDiscount(), Money(0));
        // The summary rows are addressed by position: 0 sub-total, 1 shipping, 2 product discount,
        // 3 coupon, 4 tax, 5 total payable.
        QCOMPARE(screen->summaryRows().at(3)->amountLabel()->text(), PriceConverter::convertPrice(Money(0)));
    }

    void summaryLabels_data()
    {
        QTest::addColumn<qint64>("quantity");
        QTest::addColumn<QString>("title");
        const QString sub = getTranslated("sub_total");
        // Zero and one both take the singular word. From the row with two items on, the title uses
        // the plural and has two blanks before the bracket and one after it. The comparison is
        // exact, so these blanks count.
        QTest::newRow("0") << qint64(0) << sub + " (0 " + getTranslated("item") + ")";
        QTest::newRow("1") << qint64(1) << sub + " (1 " + getTranslated("item") + ")";
        QTest::newRow("2") << qint64(2) << sub + "  (2 " + getTranslated("items") + ") ";
    }

    void summaryLabels()
    {
        QFETCH(qint64, quantity);
        QFETCH(QString, title);
        CheckoutScreen *screen = openSettled(physicalOrder(quantity));
        QCOMPARE(screen->summaryRows().at(0)->titleLabel()->text(), title);
    }

    void summaryAmounts()
    {
        CheckoutScreen *screen = openSettled();
        // Set after opening, because the opening drops any discount. The fields are written
        // directly, so notifyListeners has to tell the page to redraw its rows.
        coupons()->discount = money("7.25");
        coupons()->couponCode = QStringLiteral("SAVE");
        coupons()->notifyListeners();
        // Sub-total 100 + 10; total 110 + 5 - 10 - 7.25 + 2.5.
        const QStringList expected{PriceConverter::convertPrice(money("110")), PriceConverter::convertPrice(money("5")),
                                   PriceConverter::convertPrice(money("10")), PriceConverter::convertPrice(money("7.25")),
                                   PriceConverter::convertPrice(money("2.5")), PriceConverter::convertPrice(money("100.25"))};
        // Step by step the last row is 110 + 5 = 115, less 10 is 105, less 7.25 is 97.75, plus 2.5
        // is 100.25.
        QStringList shown;
        for (AmountWidget *row : screen->summaryRows())
            shown << row->amountLabel()->text();
        QCOMPARE(shown, expected);
        QCOMPARE(screen->summaryRows().at(5)->titleLabel()->text(), getTranslated("total_payable"));
        QCOMPARE(screen->totalPayable(), money("100.25"));
    }

    void theNoteIsBoundToTheCheckout()
    {
        CheckoutScreen *screen = openSettled();
        QVERIFY(screen->noteField()->text().isEmpty());
        screen->noteField()->textEdit()->insertPlainText(QStringLiteral("  Ring twice  "));
        // The checkout keeps the note exactly as typed, outer blanks included. They are taken off
        // only when the order is sent, as cashOnDelivery checks.
        QCOMPARE(checkout()->orderNote(), QStringLiteral("  Ring twice  "));
    }

    // ---- the checks before an order ----

    void checksInOrder_data()
    {
        // An empty "pushed" means the checkout stays on top. An empty "toast" means that no check
        // stopped the order, so the payment sheet must have opened. The two address columns say
        // which addresses are chosen before "proceed" is pressed.
        QTest::addColumn<bool>("hasPhysical");
        QTest::addColumn<bool>("billingInput");
        QTest::addColumn<bool>("delivery");
        QTest::addColumn<bool>("billing");
        QTest::addColumn<bool>("same");
        QTest::addColumn<QString>("pushed");
        QTest::addColumn<QString>("toast");
        QTest::newRow("no delivery address") << true << true << false << true << false << AddressRoutes::savedAddressList
                                             << "select_a_shipping_address";
        // Nothing physical means no delivery address is asked for, and with the billing input off
        // there is no page to choose a billing address on. So this case gets a message only, and
        // no page is pushed.
        QTest::newRow("digital, billing input off") << false << false << false << false << false << QString()
                                                    << "you_cant_place_order_of_digital_product_without_billing_address";
        QTest::newRow("no billing address") << true << true << true << false << false
                                            << AddressRoutes::savedBillingAddressList << "select_a_billing_address";
        QTest::newRow("digital, no billing address") << false << true << false << false << false
                                                     << AddressRoutes::savedBillingAddressList
                                                     << "select_a_billing_address";
        // The tick stands for the billing address; nothing is missing, and without a
        // payment choice the sheet opens.
        QTest::newRow("same as delivery") << true << true << true << false << true << QString() << QString();
        // No billing address is chosen here either, but with its input switched off a physical
        // order gets by with the delivery address alone.
        QTest::newRow("physical, billing input off") << true << false << true << false << false << QString()
                                                     << QString();
    }

    void checksInOrder()
    {
        QFETCH(bool, hasPhysical);
        QFETCH(bool, billingInput);
        QFETCH(bool, delivery);
        QFETCH(bool, billing);
        QFETCH(bool, same);
        QFETCH(QString, pushed);
        QFETCH(QString, toast);
        // The configuration is changed before the page opens, so the checkout is built with the
        // billing input already on or off.
        setConfig(Json{{"billing_input_by_customer", billingInput ? 1 : 0}});
        CheckoutArgs args = physicalOrder();
        args.hasPhysical = hasPhysical;
        CheckoutScreen *screen = openSettled(args);
        if (delivery)
            checkout()->setAddressIndex(0);
        if (billing)
            checkout()->setBillingAddressIndex(1);
        if (same)
            checkout()->setSameAsBilling();
        clickProceed(screen);
        if (!pushed.isEmpty())
            QCOMPARE(m_nav->topRouteName(), pushed);
        else
            QCOMPARE(m_nav->topPage(), screen);
        QCOMPARE(toasts(), toast.isEmpty() ? QStringList() : QStringList{getTranslated(toast.toLatin1().constData())});
        // With addresses in order and no payment chosen, the way on is the sheet. If there is no
        // overlay the cast gives null and the check fails.
        if (toast.isEmpty())
            QVERIFY(qobject_cast<PaymentMethodBottomSheetWidget *>(m_nav->topOverlay()));
        QCOMPARE(m_sent->countTo(kCod), 0);
    }

    void anInvalidFormSendsNothing()
    {
        signOut();
        CheckoutScreen *screen = openSettled();
        // Addresses and payment are complete, so the account form is the only thing left that can
        // hold the order back.
        chooseAddresses();
        checkout()->setOfflineChecked(QStringLiteral("cod"));
        CreateAccountWidget *account = screen->shippingDetails()->createAccount();
        QVERIFY(!account->isHidden());
        account->box()->click();
        QVERIFY(checkout()->isCheckCreateAccount());
        // Seven characters, one short of the minimum. The repeat matches, so the length is the
        // only complaint.
        account->passwordField()->lineEdit()->insert(QStringLiteral("abcdefg"));
        account->confirmField()->lineEdit()->insert(QStringLiteral("abcdefg"));
        // Typing checks nothing: the form is checked by "proceed".
        QVERIFY(account->passwordField()->errorText().isEmpty());
        clickProceed(screen);
        QCOMPARE(account->passwordField()->errorText(), getTranslated("minimum_password_is_8_character"));
        QCOMPARE(m_sent->countTo(kCod), 0);
        QCOMPARE(m_nav->topPage(), screen);
    }

    void theSheetOpensInsteadOfPlacing_data()
    {
        QTest::addColumn<bool>("onlyDigitalGroup");
        QTest::addColumn<bool>("cod");
        // Cash is chosen and both addresses are set, yet the order is not placed: cash does not go
        // with an order of a digital group, so the customer is sent to the sheet to choose again.
        QTest::newRow("cash with a digital group") << true << true;
        QTest::newRow("nothing chosen") << false << false;
    }

    void theSheetOpensInsteadOfPlacing()
    {
        QFETCH(bool, onlyDigitalGroup);
        QFETCH(bool, cod);
        CheckoutArgs args = physicalOrder();
        args.onlyDigitalGroup = onlyDigitalGroup;
        CheckoutScreen *screen = openSettled(args);
        chooseAddresses();
        if (cod)
            checkout()->setOfflineChecked(QStringLiteral("cod"));
        clickProceed(screen);
        auto *sheet = qobject_cast<PaymentMethodBottomSheetWidget *>(m_nav->topOverlay());
        QVERIFY(sheet);
        // The sheet must be told about the digital group as well, as it is opened with the same
        // flag the page was given.
        QCOMPARE(sheet->onlyDigitalGroup(), onlyDigitalGroup);
        QCOMPARE(m_sent->countTo(kCod), 0);
    }

    // ---- placements ----

    void cashOnDelivery_data()
    {
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("sentDiscount");
        // A discount of 10 goes out written as "10.0". In the second row the controller still
        // holds the code QORVEL10, but the discount is zero, so the code goes out empty and the
        // discount as a plain "0".
        QTest::newRow("a coupon") << "10" << "QORVEL10" << "10.0";
        QTest::newRow("a zero discount") << "0" << "" << "0";
    }

    void cashOnDelivery()
    {
        QFETCH(QString, discount);
        QFETCH(QString, code);
        QFETCH(QString, sentDiscount);
        servePlacements();
        CheckoutScreen *screen = openSettled();
        chooseAddresses();
        // Both coupon fields are set after opening, since an earlier discount does not survive it.
        coupons()->couponCode = QStringLiteral("QORVEL10");
        coupons()->discount = Money::fromText(discount).value();
        checkout()->setOfflineChecked(QStringLiteral("cod"));
        // Blanks on both sides and a line break at the end. What arrives must be "Ring twice",
        // with the inner blank kept.
        screen->noteField()->textEdit()->insertPlainText(QStringLiteral("  Ring twice \n"));
        clickProceed(screen);
        QTRY_COMPARE(m_backend.countTo(kCod), 1);
        const RecordedRequest sent = m_backend.requestsTo(kCod).constFirst();
        QCOMPARE(sent.queryValue(QStringLiteral("address_id")), QStringLiteral("12"));
        QCOMPARE(sent.queryValue(QStringLiteral("billing_address_id")), QStringLiteral("13"));
        QCOMPARE(sent.queryValue(QStringLiteral("coupon_code")), code);
        QCOMPARE(sent.queryValue(QStringLiteral("coupon_discount")), sentDiscount);
        QCOMPARE(sent.queryValue(QStringLiteral("order_note")), QStringLiteral("Ring twice"));
    }

    void theTickSendsTheDeliveryAddressForBilling()
    {
        servePlacements();
        CheckoutScreen *screen = openSettled();
        // Only a delivery address is chosen, the one with id 13. Billing is left without a choice
        // of its own, so a 13 in the billing field can only have come from the tick.
        checkout()->setAddressIndex(1);
        checkout()->setSameAsBilling();
        checkout()->setOfflineChecked(QStringLiteral("cod"));
        clickProceed(screen);
        QTRY_COMPARE(m_backend.countTo(kCod), 1);
        const RecordedRequest sent = m_backend.requestsTo(kCod).constFirst();
        QCOMPARE(sent.queryValue(QStringLiteral("address_id")), QStringLiteral("13"));
        QCOMPARE(sent.queryValue(QStringLiteral("billing_address_id")), QStringLiteral("13"));
    }

    void aGatewayWaitsForTheProfile()
    {
        // The id is a number in the profile but must go out as the text "7" in the gateway
        // request.
        m_backend.onJson("GET", kProfile, Json{{"id", 7}, {"f_name", "Sample"}, {"wallet_balance", 125.5}});
        m_backend.onJson("POST", kDigital, Json{{"message", "no link"}});
        CheckoutScreen *screen = openSettled();
        chooseAddresses();
        // Cleared after the opening has settled, so that "proceed" finds no customer and has to
        // fetch the profile before it can name one in the gateway request.
        profile()->clearUserInfo();
        checkout()->setDigitalPaymentMethodName(1, QStringLiteral("paypal"));
        clickProceed(screen);
        QTRY_COMPARE(m_backend.countTo(kDigital), 1);
        QCOMPARE(m_sent->paths().indexOf(kProfile) < m_sent->paths().indexOf(kDigital), true);
        const Json body = m_backend.requestsTo(kDigital).constFirst().json();
        QCOMPARE(body["customer_id"], Json("7"));
        QCOMPARE(body["payment_method"], Json("paypal"));
        QCOMPARE(body["address_id"], Json("12"));
        QCOMPARE(body["billing_address_id"], Json("13"));
    }

    void aGatewayForNobodySendsNothing()
    {
        // With the profile failing there is no customer id to send, so the gateway must not be
        // asked at all.
        m_backend.onJson("GET", kProfile, Json{{"message", "down"}}, 500);
        m_backend.onJson("POST", kDigital, Json{{"message", "no link"}});
        CheckoutScreen *screen = openSettled();
        chooseAddresses();
        checkout()->setDigitalPaymentMethodName(0, QStringLiteral("stripe"));
        clickProceed(screen);
        // First the profile request has to arrive, then everything has to settle. Only then does a
        // count of zero for the gateway mean that it was given up and not merely late.
        QTRY_COMPARE(m_backend.countTo(kProfile), 1);
        QTRY_COMPARE(m_sent->inFlight(), 0);
        QCOMPARE(m_sent->countTo(kDigital), 0);
        // "proceed" is free again.
        QVERIFY(!screen->showsSpinner());
    }

    void aGuestsGatewayNamesTheGuest()
    {
        signOut();
        // A guest is named by the id kept in the settings, which goes out in the same customer_id
        // field. That is why no profile is requested.
        sl.get<SettingsStore>()->setString(QString::fromLatin1(AppConstants::guestId), QStringLiteral("g-41"));
        m_backend.onJson("POST", kDigital, Json{{"message", "no link"}});
        CheckoutScreen *screen = openSettled();
        chooseAddresses();
        checkout()->setDigitalPaymentMethodName(0, QStringLiteral("stripe"));
        clickProceed(screen);
        QTRY_COMPARE(m_backend.countTo(kDigital), 1);
        QCOMPARE(m_backend.requestsTo(kDigital).constFirst().json()["customer_id"], Json("g-41"));
        QCOMPARE(m_sent->countTo(kProfile), 0);
    }

    void anInstalmentOrder()
    {
        servePlacements();
        CheckoutScreen *screen = openSettled();
        chooseAddresses();
        coupons()->couponCode = QStringLiteral("QORVEL10");
        coupons()->discount = money("10");
        // setOfflineChecked takes the way of paying as a word: "cod", "wallet", "installment" or
        // "offline". A gateway is chosen through setDigitalPaymentMethodName instead.
        checkout()->setOfflineChecked(QStringLiteral("installment"));
        clickProceed(screen);
        QTRY_COMPARE(m_backend.countTo(kInstallmentCheckout), 1);
        const Json body = m_backend.requestsTo(kInstallmentCheckout).constFirst().json();
        QCOMPARE(body["address_id"], Json("12"));
        QCOMPARE(body["billing_address_id"], Json("13"));
        QCOMPARE(body["coupon_code"], Json("QORVEL10"));
        // A plan placed is an order placed.
        QTRY_VERIFY(resultDialog());
        QCOMPARE(resultDialog()->title(), getTranslated("order_placed"));
        QCOMPARE(m_nav->depth(), 1);
    }

    void offlineGetsTheTotalPayable()
    {
        CheckoutScreen *screen = openSettled();
        chooseAddresses();
        // The payment methods come with an answer of their own, so the test makes sure the model
        // is there before offline payment is chosen.
        QTRY_VERIFY(checkout()->offlinePaymentModel());
        checkout()->setOfflineChecked(QStringLiteral("offline"));
        clickProceed(screen);
        QCOMPARE(m_nav->topRouteName(), OfflinePaymentRoutes::offlinePayment);
        auto *page = qobject_cast<OfflinePaymentScreen *>(m_nav->topPage());
        QVERIFY(page);
        // Guards the check that follows: the total is 107.5 and the sub-total 110, so a page
        // showing the wrong one of them would be noticed. Were they equal, the label would prove
        // nothing.
        QVERIFY(screen->totalPayable() != screen->subTotal());
        QVERIFY2(page->amountLabel()->text().contains(PriceConverter::convertPrice(screen->totalPayable())),
                 qPrintable(page->amountLabel()->text()));
    }

    // ---- the wallet ----

    void walletRule_data()
    {
        QTest::addColumn<QString>("balance");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<bool>("placed");
        // The shipping fee, discount and tax are zeroed in the test, so the amount in a row is the
        // whole total. The order is placed when the balance covers it, and an exact match is
        // enough.
        QTest::newRow("short") << "125.5" << "130" << false;
        QTest::newRow("exactly, as shown") << "30.9" << "30.9" << true;
        // As doubles, 10.3 + 10.3 + 10.3 comes to 30.900000000000002, slightly more than 30.9. A
        // comparison of raw doubles would refuse a customer who has exactly the amount shown, so
        // the total has to be compared as Money.
        QTest::newRow("three times 10.3") << "30.9" << "3x10.3" << true;
        QTest::newRow("more") << "125.5" << "30" << true;
        // An empty text becomes a missing balance, not a zero one. It must refuse even the
        // smallest order.
        QTest::newRow("no balance") << "" << "0.01" << false;
    }

    void walletRule()
    {
        QFETCH(QString, balance);
        QFETCH(QString, amount);
        QFETCH(bool, placed);
        servePlacements();
        CheckoutArgs args = physicalOrder();
        args.shippingFee = Money(0);
        args.discount = Money(0);
        args.tax = Money(0);
        // Three lines of 10.3, added up as the cart does.
        args.amount = amount == QLatin1String("3x10.3") ? Money::fromDouble(10.3 + 10.3 + 10.3)
                                                          : Money::fromText(amount).value();
        CheckoutScreen *screen = openSettled(args);
        chooseAddresses();
        // Written straight into the controller before "proceed", so that the dialog opens with
        // this balance and no profile answer is needed.
        profile()->balance = balance.isEmpty() ? std::nullopt : Money::fromText(balance);
        checkout()->setOfflineChecked(QStringLiteral("wallet"));
        clickProceed(screen);
        QTRY_VERIFY(screen->walletDialog());
        WalletPaymentWidget *dialog = screen->walletDialog();
        QCOMPARE(dialog->orderAmount(), screen->totalPayable());
        QTest::mouseClick(dialog->submitButton(), Qt::LeftButton);
        if (placed) {
            QTRY_COMPARE(m_backend.countTo(kWallet), 1);
            QTRY_VERIFY(resultDialog());
        } else {
            // Kept in a variable because reading the toasts removes them, and the list is needed
            // for both the check and its failure message.
            const QStringList said = toasts();
            QVERIFY2(said.contains(getTranslated("insufficient_balance")), qPrintable(said.join(QLatin1Char('|'))));
            QCOMPARE(m_sent->countTo(kWallet), 0);
            // A refusal leaves the same dialog open on top of the page, so the customer can close
            // it or pay otherwise.
            QCOMPARE(screen->walletDialog(), dialog);
            QCOMPARE(m_nav->topOverlay(), dialog);
        }
    }

    void walletDialogShowsANegativeRemainder()
    {
        CheckoutArgs args = physicalOrder();
        args.amount = money("120");
        args.shippingFee = Money(0);
        args.discount = Money(0);
        args.tax = Money(0);
        CheckoutScreen *screen = openSettled(args);
        chooseAddresses();
        profile()->balance = money("100");
        checkout()->setOfflineChecked(QStringLiteral("wallet"));
        clickProceed(screen);
        QTRY_VERIFY(screen->walletDialog());
        // 100 - 120 = -20 is shown with its sign and is not cut off at zero.
        QCOMPARE(screen->walletDialog()->remainingText()->text(), PriceConverter::convertPrice(money("-20")));
    }

    // A currency chosen at the checkout writes its amounts again where they stand: the
    // summary's rows, the coupon's discount and the wallet dialog over the page.
    void aCurrencyChoiceRewritesTheCheckout()
    {
        // A named object, so that it lives until the end of the test. Everything below is first
        // written in dollars.
        ShownCurrencyScope dollars;
        QVERIFY(dollars.isChosen());
        CheckoutScreen *screen = openSettled();
        coupons()->discount = money("7.25");
        coupons()->couponCode = QStringLiteral("SAVE");
        coupons()->notifyListeners();
        chooseAddresses();
        // Leaves a remainder of 120 - 100.25 = 19.75, which is checked again after the switch.
        profile()->balance = money("120");
        checkout()->setOfflineChecked(QStringLiteral("wallet"));
        clickProceed(screen);
        QTRY_VERIFY(screen->walletDialog());
        WalletPaymentWidget *dialog = screen->walletDialog();
        // The wallet dialog is a separate widget over the page, so the labels of both are
        // gathered. It is a lambda because the texts are read again after each change of currency.
        const auto texts = [screen, dialog] { return labelTexts(screen) + labelTexts(dialog); };
        const QStringList inDollars = texts();
        // What is painted is recorded next to what the labels hold, so that both the text and the
        // picture have to follow the currency.
        const QStringList paintedInDollars = paintedTexts(screen);
        // Six rows, the coupon's discount, and the balance, the order and the rest.
        QVERIFY2(amountTexts(inDollars).size() >= 10, qPrintable(amountTexts(inDollars).join(QLatin1Char('|'))));

        QVERIFY(chooseCurrency(QStringLiteral("IQD")));
        QCOMPARE(texts(), writtenIn(inDollars, QStringLiteral("IQD")));
        QCOMPARE(screen->summaryRows().at(5)->amountLabel()->text(), PriceConverter::convertPrice(money("100.25")));
        QCOMPARE(dialog->remainingText()->text(), PriceConverter::convertPrice(money("19.75")));
        // No amount painted on the page may still carry the dollar sign after the switch.
        for (const QString &text : paintedTexts(screen))
            QVERIFY2(!text.contains(QLatin1Char('$')), qPrintable(text));

        // Going back must give exactly the first texts. That works only if amounts are written
        // from the stored value each time and not converted from what was last shown.
        QVERIFY(chooseCurrency(QStringLiteral("USD")));
        QCOMPARE(texts(), inDollars);
        QCOMPARE(paintedTexts(screen), paintedInDollars);
    }

    // ---- one placement at a time ----

    void twoClicksOnProceedSendOneRequest()
    {
        // The held answer keeps the first order in flight while the next two attempts are made.
        m_backend.on("GET", kCod, [](const RecordedRequest &) { return held(FakeResponse::json(Json::object())); });
        CheckoutScreen *screen = openSettled();
        chooseAddresses();
        checkout()->setOfflineChecked(QStringLiteral("cod"));
        clickProceed(screen);
        QVERIFY(screen->showsSpinner());
        // Three ways in: the mouse, the keyboard and a direct call. The direct call goes round the
        // button, so a disabled or hidden button would not be enough: proceed itself must refuse
        // to start a second order.
        QTest::keyClick(screen->proceedButton(), Qt::Key_Space);
        fireAndForget(screen->proceed(), "Second proceed");
        QCOMPARE(m_sent->countTo(kCod), 1);
        QTRY_COMPARE(m_backend.heldCount(), 1);
        m_backend.releaseHeld();
        QTRY_VERIFY(resultDialog());
        // Counted once more at the backend after the first order has finished, in case an attempt
        // had only been put off.
        QCOMPARE(m_backend.countTo(kCod), 1);
    }

    void aDoubleClickOnSubmitSendsOneRequest()
    {
        m_backend.on("GET", kWallet, [](const RecordedRequest &) { return held(FakeResponse::json(Json::object())); });
        CheckoutScreen *screen = openSettled();
        chooseAddresses();
        profile()->balance = money("500");
        checkout()->setOfflineChecked(QStringLiteral("wallet"));
        clickProceed(screen);
        QTRY_VERIFY(screen->walletDialog());
        // The dialog goes away by itself after the submit, so it is watched through a QPointer,
        // which turns null when the widget is deleted.
        QPointer<WalletPaymentWidget> dialog = screen->walletDialog();
        CustomButton *submit = dialog->submitButton();
        // A double click presses the same button more than once, and the direct call below adds
        // another attempt that does not depend on the button.
        QTest::mouseDClick(submit, Qt::LeftButton);
        screen->walletSubmit();
        QCOMPARE(m_sent->countTo(kWallet), 1);
        // The dialog closes while the answer is still held back. From then on it is the page's
        // spinner that shows the order being placed.
        QTRY_VERIFY(!dialog);
        QVERIFY(screen->showsSpinner());
        QTRY_COMPARE(m_backend.heldCount(), 1);
        m_backend.releaseHeld();
        QTRY_VERIFY(resultDialog());
    }

    void theWalletDialogIsBusyWhileAnOrderIsPlaced()
    {
        m_backend.on("POST", kInstallmentCheckout,
                     [](const RecordedRequest &) { return held(FakeResponse::json(Json::object(), 201)); });
        CheckoutScreen *screen = openSettled();
        chooseAddresses();
        profile()->balance = money("500");
        checkout()->setOfflineChecked(QStringLiteral("wallet"));
        clickProceed(screen);
        QTRY_VERIFY(screen->walletDialog());
        // An instalment order started elsewhere meanwhile.
        fireAndForget(installments()->placeOrder(QStringLiteral("12"), QStringLiteral("13"), {}), "Plan");
        QVERIFY(screen->walletDialog()->isBusy());
        QTest::mouseClick(screen->walletDialog()->submitButton(), Qt::LeftButton);
        // The click tries the button and this call tries the rule behind it. Both must leave the
        // wallet order unsent.
        screen->walletSubmit();
        QCOMPARE(m_sent->countTo(kWallet), 0);
        QTRY_COMPARE(m_backend.heldCount(), 1);
        m_backend.releaseHeld();
        QTRY_VERIFY(!installments()->isPlacingOrder);
    }

    void proceedDuringAnInstalmentOrderDoesNothing()
    {
        servePlacements();
        // Takes the place of the instalment answer registered just above, so that the order stays
        // open until it is released.
        m_backend.on("POST", kInstallmentCheckout,
                     [](const RecordedRequest &) { return held(FakeResponse::json(Json::object(), 201)); });
        CheckoutScreen *screen = openSettled();
        chooseAddresses();
        checkout()->setOfflineChecked(QStringLiteral("installment"));
        clickProceed(screen);
        QVERIFY(installments()->isPlacingOrder);
        QVERIFY(screen->showsSpinner());
        // Switching to cash makes the next "proceed" a different kind of order. It must still be
        // stopped, because the rule is one running order of whichever kind, not one for each way
        // of paying.
        checkout()->setOfflineChecked(QStringLiteral("cod"));
        fireAndForget(screen->proceed(), "Proceed while placing");
        QCOMPARE(m_sent->countTo(kCod), 0);
        QCOMPARE(m_sent->countTo(kInstallmentCheckout), 1);
        QTRY_COMPARE(m_backend.heldCount(), 1);
        m_backend.releaseHeld();
        QTRY_VERIFY(resultDialog());
    }

    // ---- outcomes ----

    void success_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<bool>("newUser");
        QTest::addColumn<QString>("title");
        QTest::newRow("customer") << true << false << "order_placed";
        // The title depends on the answer's new_user field: when it is true, the dialog speaks of
        // the new account as well as of the order.
        QTest::newRow("guest with an account") << false << true << "order_placed_Account_Created";
        QTest::newRow("guest without") << false << false << "order_placed";
    }

    void success()
    {
        QFETCH(bool, signedIn);
        QFETCH(bool, newUser);
        QFETCH(QString, title);
        if (!signedIn)
            signOut();
        m_backend.onJson("GET", kCod, Json{{"new_user", newUser}});
        CheckoutScreen *screen = openSettled();
        chooseAddresses();
        checkout()->setOfflineChecked(QStringLiteral("cod"));
        if (newUser) {
            CreateAccountWidget *account = screen->shippingDetails()->createAccount();
            account->box()->click();
            // The password ends in a blank and the repeat does not. The form must accept the pair,
            // and the request must carry the password without the blank.
            account->passwordField()->lineEdit()->insert(QStringLiteral("abcdefgh "));
            account->confirmField()->lineEdit()->insert(QStringLiteral("abcdefgh"));
        }
        clickProceed(screen);
        QTRY_VERIFY(resultDialog());
        QCOMPARE(resultDialog()->title(), getTranslated(title.toLatin1().constData()));
        QCOMPARE(resultDialog()->description(), getTranslated("your_order_placed"));
        // After success the dashboard is the only page left, so going back cannot lead to the
        // finished checkout.
        QCOMPARE(m_nav->depth(), 1);
        QCOMPARE(m_nav->topRouteName(), QStringLiteral("DashBoardScreen"));
        if (newUser) {
            const RecordedRequest sent = m_backend.requestsTo(kCod).constFirst();
            QCOMPARE(sent.queryValue(QStringLiteral("is_check_create_account")), QStringLiteral("1"));
            QCOMPARE(sent.queryValue(QStringLiteral("password")), QStringLiteral("abcdefgh"));
        }
    }

    void aFailureKeepsTheChoices()
    {
        m_backend.onJson("GET", kCod, Json{{"message", "Out of stock"}}, 403);
        CheckoutScreen *screen = openSettled();
        chooseAddresses();
        checkout()->setOfflineChecked(QStringLiteral("cod"));
        clickProceed(screen);
        // The refusal is complete only when loading has ended. Checking the page earlier would
        // look at an order still on its way.
        QTRY_COMPARE(m_sent->countTo(kCod), 1);
        QTRY_VERIFY(!checkout()->isLoading());
        QVERIFY(!toasts().isEmpty());
        QCOMPARE(m_nav->topPage(), screen);
        // The payment choice and the delivery address survive the refusal, and the button is back,
        // so the customer can try again without filling in the page anew.
        QVERIFY(checkout()->codChecked());
        QCOMPARE(checkout()->addressIndex(), std::optional<int>(0));
        QVERIFY(!screen->showsSpinner());
        QVERIFY(!screen->proceedButton()->isHidden());
    }

    // ---- the address card ----

    void cardParts_data()
    {
        QTest::addColumn<bool>("hasPhysical");
        QTest::addColumn<bool>("billingInput");
        QTest::addColumn<bool>("guest");
        QTest::addColumn<bool>("same");
        // The names are listed from top to bottom as the card shows them, so a row checks the
        // order as well as the presence of each part.
        QTest::addColumn<QStringList>("parts");
        QTest::newRow("digital, customer, billing off") << false << false << false << false << QStringList{};
        QTest::newRow("digital, guest, billing on")
            << false << true << true << false << QStringList{"billingPart", "createAccount"};
        // The account offer follows the first address part. With a delivery part it therefore
        // comes before the tick and the billing part, while in the digital case above it comes
        // after billing.
        QTest::newRow("physical, guest, billing on")
            << true << true << true << false
            << QStringList{"deliveryPart", "createAccount", "sameAsDelivery", "billingPart"};
        QTest::newRow("physical, guest, billing off") << true << false << true << false
                                                      << QStringList{"deliveryPart", "createAccount"};
        QTest::newRow("physical, customer, ticked")
            << true << true << false << true << QStringList{"deliveryPart", "sameAsDelivery", "billingPart"};
        // Nothing physical to copy: the tick goes off by itself.
        QTest::newRow("digital, customer, ticked") << false << true << false << true << QStringList{"billingPart"};
    }

    void cardParts()
    {
        QFETCH(bool, hasPhysical);
        QFETCH(bool, billingInput);
        QFETCH(bool, guest);
        QFETCH(bool, same);
        QFETCH(QStringList, parts);
        if (guest)
            signOut();
        setConfig(Json{{"billing_input_by_customer", billingInput ? 1 : 0}});
        CheckoutArgs args = physicalOrder();
        args.hasPhysical = hasPhysical;
        CheckoutScreen *screen = openSettled(args);
        if (same)
            checkout()->setSameAsBilling();
        ShippingDetailsWidget *card = screen->shippingDetails();
        QCOMPARE(card->shownParts(), parts);
        if (same && !hasPhysical)
            QVERIFY(!checkout()->sameAsBilling());
    }

    void theTickTurnsTheBillingPart()
    {
        CheckoutScreen *screen = openSettled();
        chooseAddresses();
        AddressPart *billing = screen->shippingDetails()->billingPart();
        QVERIFY(billing->showsAddress());
        QCOMPARE(billing->titleLabel()->text(), getTranslated("billing_to"));
        // The tick can be turned by its whole row, as here, or by the box alone, as further down.
        // Both ways must reach the same setting.
        QTest::mouseClick(screen->shippingDetails()->sameAsDeliveryRow(), Qt::LeftButton);
        QVERIFY(checkout()->sameAsBilling());
        QCOMPARE(billing->titleLabel()->text(),
                 getTranslated("billing_to") + " (" + getTranslated("same_as_delivery") + ")");
        QVERIFY(billing->editButton()->isHidden());
        QVERIFY(!billing->showsAddress());
        // Taking the tick off brings back the billing address chosen before it, position 1 with
        // "100 Metre Street". The tick only covers that choice and does not erase it.
        screen->shippingDetails()->sameAsDeliveryBox()->click();
        QVERIFY(!checkout()->sameAsBilling());
        QVERIFY(billing->showsAddress());
        QCOMPARE(billing->rows().at(2)->title(), QStringLiteral("100 Metre Street"));
    }

    void aPickerTapSetsTheCard_data()
    {
        QTest::addColumn<bool>("billing");
        QTest::newRow("delivery") << false;
        QTest::newRow("billing") << true;
    }

    void aPickerTapSetsTheCard()
    {
        QFETCH(bool, billing);
        CheckoutScreen *screen = openSettled();
        AddressPart *part = billing ? screen->shippingDetails()->billingPart() : screen->shippingDetails()->deliveryPart();
        // Nothing is chosen yet, so the part shows its placeholder texts in place of an address.
        QVERIFY(!part->showsAddress());
        QCOMPARE(part->typeLabel()->text(), getTranslated("address_type"));
        QCOMPARE(part->promptLabel()->text(), getTranslated("add_your_address"));
        part->editButton()->click();
        QCOMPARE(m_nav->topRouteName(),
                 billing ? AddressRoutes::savedBillingAddressList : AddressRoutes::savedAddressList);
        auto *picker = qobject_cast<SavedAddressPicker *>(m_nav->topPage());
        QVERIFY(picker);
        // The picker fills its rows by itself after opening, so a tap on position 1 has to wait
        // until both addresses are there.
        QTRY_COMPARE(picker->rows().size(), 2);
        // Choosing also closes the picker, which is why the checkout is expected on top again
        // next.
        picker->choose(1);
        QTRY_COMPARE(m_nav->topPage(), screen);
        QCOMPARE(billing ? checkout()->billingAddressIndex() : checkout()->addressIndex(), std::optional<int>(1));
        QVERIFY(part->showsAddress());
        QCOMPARE(part->typeLabel()->text(), QStringLiteral("Office"));
        QCOMPARE(part->rows().at(0)->title(), QStringLiteral("Sample Customer"));
        // The phone number is one left-to-right piece.
        QCOMPARE(part->rows().at(1)->title(), TextDirection::leftToRight(QStringLiteral("+9647801234567")));
        QCOMPARE(part->rows().at(2)->title(), QStringLiteral("100 Metre Street"));
    }

    void addressTypesAreCapitalised()
    {
        CheckoutScreen *screen = openSettled();
        checkout()->setAddressIndex(0);
        // The backend sends "HOME", so the letters after the first have to be lowered too. Raising
        // the first letter alone would leave it unchanged.
        QCOMPARE(screen->shippingDetails()->deliveryPart()->typeLabel()->text(), QStringLiteral("Home"));
    }

    void passwords_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("repeat");
        QTest::addColumn<QString>("passwordError");
        QTest::addColumn<QString>("repeatError");
        // Both fields are judged without their outer blanks. Eight blanks thus count as empty, and
        // "abcdefg " counts as seven characters and is too short although eight were typed.
        QTest::newRow("seven") << "abcdefg" << "abcdefg" << "minimum_password_is_8_character" << "";
        QTest::newRow("eight blanks") << "        " << "        " << "password_must_be_required"
                                      << "confirm_password_must_be_required";
        QTest::newRow("seven and a blank") << "abcdefg " << "abcdefg " << "minimum_password_is_8_character" << "";
        // After trimming both are "abcdefgh", so a blank at the end of only one of them is no
        // mismatch.
        QTest::newRow("eight and a blank, repeat without") << "abcdefgh " << "abcdefgh" << "" << "";
        QTest::newRow("eight") << "abcdefgh" << "abcdefgh" << "" << "";
        QTest::newRow("repeat differs") << "abcdefgh" << "abcdefgx" << "" << "confirm_password_not_matched";
        // A missing repeat gets its own message and is not reported as a mismatch.
        QTest::newRow("no repeat") << "abcdefgh" << "" << "" << "confirm_password_must_be_required";
        QTest::newRow("empty") << "" << "" << "password_must_be_required" << "confirm_password_must_be_required";
    }

    void passwords()
    {
        QFETCH(QString, password);
        QFETCH(QString, repeat);
        QFETCH(QString, passwordError);
        QFETCH(QString, repeatError);
        const auto text = [](const QString &key) { return key.isEmpty() ? QString() : getTranslated(key.toLatin1().constData()); };
        // The two rules can be called without a screen. They return nothing when the text is fine,
        // which is turned into an empty string here to compare with the empty columns.
        QCOMPARE(CreateAccountWidget::passwordError(password).value_or(QString()), text(passwordError));
        QCOMPARE(CreateAccountWidget::confirmError(repeat, password).value_or(QString()), text(repeatError));
    }

    void aPasswordWithABlankIsSentTrimmed()
    {
        signOut();
        m_backend.onJson("GET", kCod, Json{{"new_user", true}});
        CheckoutScreen *screen = openSettled();
        chooseAddresses();
        checkout()->setOfflineChecked(QStringLiteral("cod"));
        CreateAccountWidget *account = screen->shippingDetails()->createAccount();
        QVERIFY(account->form()->isHidden());
        account->box()->click();
        QVERIFY(!account->form()->isHidden());
        account->passwordField()->lineEdit()->insert(QStringLiteral("abcdefgh "));
        account->confirmField()->lineEdit()->insert(QStringLiteral("abcdefgh"));
        // The controller holds the password as typed. The blank is removed on the way into the
        // request, so the value here and the value sent below differ.
        QCOMPARE(checkout()->password(), QStringLiteral("abcdefgh "));
        clickProceed(screen);
        QTRY_COMPARE(m_backend.countTo(kCod), 1);
        QCOMPARE(m_backend.requestsTo(kCod).constFirst().queryValue(QStringLiteral("password")),
                 QStringLiteral("abcdefgh"));
    }
};

// The class with Q_OBJECT is defined in a source file and not in a header, so its generated moc
// code has to be included after it.
QORVEL_TEST_MAIN(TestCheckoutScreen)
#include "tst_checkout_screen.moc"
