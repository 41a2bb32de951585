// Placing orders end to end: the program's registry and routes against the sample shop's
// accounts, cart, addresses, coupons and checkout, from the dashboard to the result
// dialog over a new dashboard, as the checkout would drive them.
#include "app_context.h"
#include "common/basewidget/custom_button_widget.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/tick_box.h"
#include "common/basewidget/toast_host.h"
#include "features/address/controllers/address_controller.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/auth/controllers/sign_in_controller.h"
#include "features/auth/domain/services/auth_service_interface.h"
#include "features/cart/controllers/cart_controller.h"
#include "features/checkout/checkout_routes.h"
#include "features/checkout/controllers/checkout_controller.h"
#include "features/checkout/placement_outcome.h"
#include "features/checkout/screens/checkout_screen.h"
#include "features/checkout/widgets/choose_payment_widget.h"
#include "features/checkout/widgets/create_account_widget.h"
#include "features/checkout/widgets/payment_method_bottom_sheet_widget.h"
#include "features/checkout/widgets/shipping_details_widget.h"
#include "features/address/address_routes.h"
#include "features/address/screens/saved_address_list_screen.h"
#include "features/coupon/coupon_routes.h"
#include "features/coupon/screens/coupon_list_screen.h"
#include "features/coupon/widgets/coupon_apply_widget.h"
#include "features/coupon/widgets/coupon_bottom_sheet_widget.h"
#include "features/coupon/widgets/coupon_item_widget.h"
#include "common/basewidget/custom_textfield_widget.h"
#include "features/checkout/widgets/order_place_dialog_widget.h"
#include "features/coupon/controllers/coupon_controller.h"
#include "features/dashboard/screens/dashboard_screen.h"
#include "features/dashboard/widgets/navigation_item_button.h"
#include "features/dashboard/widgets/qorvel_navigation_bar.h"
#include "features/profile/controllers/profile_controller.h"
#include "core/money/price_converter.h"
#include "localization/language_constrants.h"
#include "scenes.h"

#include "fake_payment_browser.h"
#include "money_testing.h"
#include "sample_shop_fixture.h"
#include "test_env.h"

#include <QCoro/QCoroTask>
#include <QLineEdit>
#include <QToolButton>
#include <QTest>

namespace {

// The account of the cases that need a customer; the other cases place their orders as guests. The
// shop keeps this customer's cart from one case to the next, so these cases compare against counts
// taken at run time, not fixed ones.
const QString kCustomer = QStringLiteral("+9647801234567");
const QString kPassword = QStringLiteral("qorvel-sample");
// Products of the sample catalogue that any cart can take: a mouse, a keyboard and a
// laptop of Nadir Electronics, without options.
constexpr qint64 kMouse = 109;
constexpr qint64 kKeyboard = 108;
// Used by the wallet case: together with the mouse it costs more than the customer's balance,
// while the mouse alone fits.
constexpr qint64 kLaptop = 104;

// Looks the controller up in the navigator's current context at each call and uses that context
// unchecked. There must be one at the time of the call, which is why cleanup() signs out before it
// closes the window.
template<typename T>
T *run()
{
    return navigatorKey.currentContext()->read<T>();
}

// How the checkout's own call back ends a placement.
struct Placed
{
    // Counts failures as well as successes. A 0 therefore means that the placement ended without
    // reaching the callback at all, as with an unanswered offline question or a short wallet.
    int calls = 0;
    bool newUser = false;
    PlacementCallback callback()
    {
        // The lambda holds a pointer to this object, so a Placed must outlive the placement. The
        // cases can keep it on the stack because place() waits for the coroutine to finish.
        return [this](bool success, const QString &, const QString &, bool user) {
            ++calls;
            newUser = user;
            // Only a success opens the result dialog; the user flag decides whether its title
            // speaks of a created account.
            if (success)
                PlacementOutcome::showOrderPlaced(*sl.get<RouteNavigator>(), user);
        };
    }
};

// A guest's new address, sent with the guest's id as the address form sends it. An
// account made with an order takes the address's phone: each such guest has a phone of
// its own.
AddressModel guestAddress(const QString &phone = QStringLiteral("+9647705550101"))
{
    AddressModel a;
    // Read at the time of the call, so the address belongs to the guest that init() has just
    // saved. Build it inside a case, not ahead of time.
    a.guest_id = navigatorKey.currentContext()->read<AuthController>()->getGuestToken();
    a.contact_person_name = QStringLiteral("Guest Shopper");
    a.address_type = QStringLiteral("home");
    a.address = QStringLiteral("Street 3, Mansour");
    a.city = QStringLiteral("Baghdad");
    a.zip = QStringLiteral("10013");
    a.phone = phone;
    a.country = QStringLiteral("Iraq");
    a.latitude = QStringLiteral("33.31");
    a.longitude = QStringLiteral("44.36");
    a.email = QStringLiteral("guest@example.com");
    return a;
}

} // namespace

// One sample shop serves every case, while the window, the dashboard and the guest id are new for
// each. Qt Test runs the slots in the order of their declaration, and the shop's orders and the
// customer's cart carry over, so moving a case changes what the later ones find.
class CheckoutSampleTest : public QObject
{
    Q_OBJECT

    SampleShopFixture m_sample{{registerAuth, registerCart, registerAddresses, registerCoupons, registerCheckout,
                                registerGateway, registerInstallments}};

    Navigator *nav() const { return m_sample.navigator(); }

    // The number on the third button of the bottom bar, which the cases compare with the count of
    // cart lines. It gives -1 when the top page is no dashboard or the bar has fewer than three
    // buttons, so a QTRY_COMPARE on it keeps polling through a change of page.
    int badge() const
    {
        auto *dashboard = m_sample.top<DashBoardScreen>();
        if (!dashboard)
            return -1;
        const QList<NavigationItemButton *> buttons = dashboard->bottomBar()->buttons();
        return buttons.size() > 2 ? buttons[2]->item().badgeCount : -1;
    }

    static bool add(qint64 product, qint64 quantity = 1)
    {
        CartModelBody body;
        body.id = product;
        body.quantity = quantity;
        // waitFor() runs an event loop until the coroutine ends, which lets a plain test function
        // use the asynchronous controllers. When add() returns, the shop has answered.
        const ApiResponse added = QCoro::waitFor(run<CartController>()->addToCartAPI(body, {}, {}));
        return added.isOk();
    }

    // Ids of cart lines, not of products, with 0 for a line that has no id. They come from the
    // controller's list as last loaded, so callers fetch the cart first when they need the shop's
    // present state.
    static QList<qint64> checkedLines()
    {
        QList<qint64> ids;
        for (const CartModel &line : run<CartController>()->cartList)
            if (line.is_checked)
                ids << line.id.value_or(0);
        return ids;
    }

    // The addresses loaded and the first chosen for delivery and billing.
    static bool chooseFirstAddress()
    {
        // The list has to be loaded before the choice, since the setters take a position in it and
        // not an address id. With no saved address the result is false and nothing is chosen.
        const std::vector<AddressModel> saved = QCoro::waitFor(run<AddressController>()->getAddressList());
        if (saved.empty())
            return false;
        run<CheckoutController>()->setAddressIndex(0);
        run<CheckoutController>()->setBillingAddressIndex(0);
        return run<CheckoutController>()->addressId().has_value();
    }

    // Places an order straight through the controller, with the values a page would gather: chosen
    // addresses, coupon, notes. It returns nothing; callers read the outcome from placed, the
    // toasts, or the shop's orders.
    static void place(Placed &placed, PaymentChoice road = PaymentChoice::cashOnDelivery,
                      const QString &paymentNote = QString())
    {
        CheckoutController *checkout = run<CheckoutController>();
        const CouponPair coupon = run<CouponController>()->pairToSend();
        OrderValues order;
        // With no address chosen the order carries the text "0" and not an empty string. Cases
        // that need a real address call chooseFirstAddress() before this.
        order.addressId = QString::number(checkout->addressId().value_or(0));
        order.billingAddressId = QString::number(checkout->billingAddressId().value_or(0));
        order.couponCode = coupon.code;
        order.couponDiscount = coupon.discount;
        order.orderNote = checkout->orderNote().trimmed();
        order.paymentNote = paymentNote;
        // The reply has the callback but an empty page handle, as no checkout page is open on this
        // road. Waiting here means placed can be compared directly afterwards, without polling.
        QCoro::waitFor(checkout->place(order, road, PlacementReply{placed.callback(), {}}));
    }

    // The checkout page for the cart's checked lines, their totals as the cart shows them.
    CheckoutScreen *openCheckout()
    {
        // The cart is fetched again so that ticks and prices are the shop's current ones. A failed
        // fetch gives a null page, which the callers verify.
        if (!QCoro::waitFor(run<CartController>()->getCartData()).isOk())
            return nullptr;
        CheckoutArgs args;
        for (const CartModel &line : run<CartController>()->cartList) {
            if (!line.is_checked)
                continue;
            // The amount is already net of the discount, and the discount is summed beside it. A
            // line of 3 at price 20 with discount 2 adds 54 to the amount, 6 to the discount and 3
            // to the quantity.
            args.amount += (line.price - line.discount) * Money(line.quantity);
            args.discount += line.discount * Money(line.quantity);
            args.quantity += line.quantity;
        }
        // Set outright, not worked out from the lines; the cases that use this page go on to its
        // shipping details.
        args.hasPhysical = true;
        nav()->pushNamed(CheckoutRoutes::checkout, args);
        return m_sample.top<CheckoutScreen>();
    }

    // "proceed" after choosing cash in the payment sheet, as the shopper does.
    void payCashThroughTheSheet(CheckoutScreen *page)
    {
        page->paymentCard()->editButton()->click();
        auto *sheet = qobject_cast<PaymentMethodBottomSheetWidget *>(nav()->topOverlay());
        QVERIFY(sheet);
        sheet->codButton()->click();
        sheet->saveButton()->click();
        // The sheet may take a moment to go. It has to be gone before the order is sent, because
        // resultDialog() looks at the topmost overlay.
        QTRY_VERIFY(!nav()->hasOverlay());
        QCOMPARE(page->paymentCard()->shows(), ChoosePaymentWidget::Shows::cashOnDelivery);
    }

    // Null while there is no overlay or while another kind lies on top, so polling with
    // QTRY_VERIFY(resultDialog()) waits for the result itself and is not satisfied by a leftover
    // sheet.
    OrderPlaceDialogWidget *resultDialog() const
    {
        return nav() ? qobject_cast<OrderPlaceDialogWidget *>(nav()->topOverlay()) : nullptr;
    }

private Q_SLOTS:
    // The shop is started once for all cases. English matters: several cases compare toasts with
    // literal English sentences.
    void initTestCase() { QVERIFY2(m_sample.start(SampleShopFixture::english()), qPrintable(m_sample.error())); }

    void init()
    {
        // The width counts in the last case, whose title is written to be too long for two lines
        // of the dialog.
        QVERIFY(m_sample.openWindow(QSize(800, 700)));
        // Each case is a guest of its own, with a cart of its own.
        static int guest = 7100;
        // Saved before the dashboard opens, so that what the dashboard loads is asked for under
        // the new guest. The counter is static and raised first: the first case is guest 7101, the
        // second 7102.
        sl.get<AuthServiceInterface>()->saveGuestId(QString::number(++guest));
        QVERIFY(m_sample.openDashboard(DashBoardArgs{true}));
    }

    // Signing out drops the chosen addresses, the typed password and the coupon along with the
    // login, so the next case starts as a guest without them. It comes before closeWindow()
    // because run() needs the navigator's context.
    void cleanup()
    {
        if (run<AuthController>()->isLoggedIn())
            run<AuthController>()->clearSharedData();
        m_sample.closeWindow();
    }

    // The checkout scene (a keyboard put in the sample customer's cart, the checkout
    // opened from the cart page) shows the shipping fee the shop charges for the checked
    // lines: their own costs and the chosen methods, less what free delivery saves. The
    // shop keeps the customer's cart between cases, so this runs first, on the cart the
    // shop starts with (a shop past its free delivery with a method chosen).
    void theCheckoutSceneShowsTheShippingTheShopCharges()
    {
        // The scene signs in by itself with these details, so they have to be set before it is
        // played.
        Scenes::setCustomer(kCustomer, kPassword);
        QVERIFY(QCoro::waitFor(Scenes::play(Scenes::find(QStringLiteral("checkout")), nav())));
        auto *page = m_sample.top<CheckoutScreen>();
        QVERIFY(page);
        // The expected totals come from the cart request the shop answered last, so the page is
        // held against the shop's own sums for that request and not against numbers written here.
        const RecordedRequest asked = m_sample.backend().requestsTo(QStringLiteral("/api/v1/cart")).last();
        const SamplePricing::Totals charged = m_sample.shop().checkoutTotals(asked);
        // Guards the comparison below. If shipping is 30 and free delivery saves 10, the page must
        // show 20; with nothing saved, a page that ignored free delivery would pass as well.
        QVERIFY(charged.freeDelivery > Money());
        QCOMPARE(page->args().shippingFee, charged.shipping - charged.freeDelivery);
        QVERIFY(page->args().shippingFee >= Money());
    }

    // The order-placed scene's road.
    void theSampleCustomerPlacesTheCheckedLinesByCash()
    {
        QVERIFY(QCoro::waitFor(run<SignInController>()->login(kCustomer, kPassword)).isSuccess);
        QVERIFY(add(kMouse));
        QVERIFY(QCoro::waitFor(run<CartController>()->getCartData()).isOk());
        // Taken before the order, because placing it removes these lines. With 3 lines in the cart
        // and 2 of them checked, the badge has to go from 3 to 1.
        const QList<qint64> checked = checkedLines();
        QVERIFY(!checked.isEmpty());
        const int lines = int(run<CartController>()->cartList.size());
        // The badge counts lines, checked or not, and not units. It follows the cart with a delay,
        // so it is polled.
        QTRY_COMPARE(badge(), lines);
        QVERIFY(chooseFirstAddress());
        run<CheckoutController>()->setOfflineChecked(QStringLiteral("cod"));
        const size_t ordersBefore = m_sample.shop().orders().size();
        // A QPointer turns null when its widget is destroyed. That tells a replaced dashboard from
        // a reused one, and since the old page may be deleted later than the navigation, the check
        // further down polls.
        QPointer<DashBoardScreen> before = m_sample.top<DashBoardScreen>();

        Placed placed;
        place(placed);
        QCOMPARE(placed.calls, 1);
        QVERIFY(!placed.newUser);
        // The request as the shop received it: a signed-in customer is marked "0" in is_guest,
        // where the guest's case below expects "1".
        const RecordedRequest sent = m_sample.backend().requestsTo(QStringLiteral("/api/v1/customer/order/place")).last();
        QCOMPARE(sent.queryValue(QStringLiteral("is_guest")), QStringLiteral("0"));
        QVERIFY(m_sample.shop().orders().size() > ordersBefore);

        // A new dashboard, alone, under the result dialog.
        QCOMPARE(nav()->depth(), 1);
        QCOMPARE(nav()->topRouteName(), QStringLiteral("DashBoardScreen"));
        QTRY_VERIFY(!before);
        OrderPlaceDialogWidget *dialog = resultDialog();
        QVERIFY(dialog);
        QCOMPARE(dialog->title(), getTranslated("order_placed"));
        QCOMPARE(dialog->description(), getTranslated("your_order_placed"));
        // Exactly one overlay: the result must not be shown twice.
        QCOMPARE(nav()->overlayCount(), 1);
        // The checked lines left the cart: the new dashboard's badge counts fewer.
        QTRY_COMPARE(badge(), lines - int(checked.size()));
        // Its "ok" closes it, over the dashboard.
        dialog->okButton()->click();
        QTRY_VERIFY(!nav()->hasOverlay());
        QCOMPARE(nav()->topRouteName(), QStringLiteral("DashBoardScreen"));
    }

    // The customer's road through the checkout page: the Erbil office from the picker,
    // QORVEL10 typed in the coupon sheet, cash from the payment sheet, one order.
    void theCustomerChecksOutOnThePage()
    {
        QVERIFY(QCoro::waitFor(run<SignInController>()->login(kCustomer, kPassword)).isSuccess);
        // Two, so that the clearance price of the keyboard reaches the code's minimum.
        QVERIFY(add(kKeyboard, 2));
        CheckoutScreen *page = openCheckout();
        QVERIFY(page);
        // The page loads the addresses on its own, so the list is at first absent and may then be
        // empty. Both are waited out before the picker is opened.
        QTRY_VERIFY(run<AddressController>()->addressList && !run<AddressController>()->addressList->empty());
        const int lines = int(run<CartController>()->cartList.size());
        const int checked = int(checkedLines().size());

        page->shippingDetails()->deliveryPart()->editButton()->click();
        auto *picker = m_sample.top<SavedAddressPicker>();
        QVERIFY(picker);
        // The picker fills its rows after it opens. The next step takes index 1, the second row,
        // so at least two have to be there.
        QTRY_VERIFY(picker->rows().size() >= 2);
        picker->choose(1);
        // The same page object must come back on top, not a new checkout that would have lost the
        // state gathered so far.
        QTRY_COMPARE(m_sample.top<CheckoutScreen>(), page);
        // The card's third row must name the picked address; either the city or the street will
        // do.
        QCOMPARE(page->shippingDetails()->deliveryPart()->rows().at(2)->title().contains(QStringLiteral("Erbil"))
                     || page->shippingDetails()->deliveryPart()->rows().at(2)->title().contains(QStringLiteral("100 Metre")),
                 true);
        // The box is a toggle, so it is clicked only when billing still differs; a blind click
        // could untick it. The comparison of address_id with billing_address_id below depends on
        // it.
        if (!run<CheckoutController>()->sameAsBilling())
            page->shippingDetails()->sameAsDeliveryBox()->click();

        qobject_cast<CouponApplyWidget *>(page->couponRow())->openSheet();
        auto *coupons = qobject_cast<CouponBottomSheetWidget *>(nav()->topOverlay());
        QVERIFY(coupons);
        coupons->codeField()->lineEdit()->insert(QStringLiteral("QORVEL10"));
        coupons->applyButton()->click();
        // The code is checked by the shop, so the row shows the coupon only after a reply. Waiting
        // here makes sure the order is sent with it.
        QTRY_VERIFY(qobject_cast<CouponApplyWidget *>(page->couponRow())->showsCoupon());

        payCashThroughTheSheet(page);
        const int ordersBefore = m_sample.backend().countTo(QStringLiteral("/api/v1/customer/order/place"));
        // A real mouse press and release at the middle of the button, so the button has to be
        // enabled and take mouse events. The request count before and after shows that one click
        // sends one order.
        QTest::mouseClick(page->proceedButton(), Qt::LeftButton);
        QTRY_VERIFY(resultDialog());
        QCOMPARE(m_sample.backend().countTo(QStringLiteral("/api/v1/customer/order/place")), ordersBefore + 1);
        const RecordedRequest sent = m_sample.backend().requestsTo(QStringLiteral("/api/v1/customer/order/place")).last();
        QCOMPARE(sent.queryValue(QStringLiteral("coupon_code")), QStringLiteral("QORVEL10"));
        QCOMPARE(sent.queryValue(QStringLiteral("address_id")), sent.queryValue(QStringLiteral("billing_address_id")));
        QCOMPARE(resultDialog()->title(), getTranslated("order_placed"));
        QCOMPARE(nav()->depth(), 1);
        QTRY_COMPARE(badge(), lines - checked);

        // The shop's coupons from the menu's "coupons".
        resultDialog()->okButton()->click();
        QTRY_VERIFY(!nav()->hasOverlay());
        nav()->pushNamed(CouponRoutes::couponList);
        auto *list = m_sample.top<CouponList>();
        QVERIFY(list);
        // The list page starts without its cards, so they are read only after it has reached the
        // state that shows them.
        QTRY_COMPARE(list->state(), CouponList::State::list);
        QStringList codes;
        for (CouponItemWidget *card : list->cards())
            codes << card->codeLabel()->text();
        // Both codes are looked for among whatever else the shop offers, and a failure prints the
        // codes that were found.
        QVERIFY2(codes.contains(QStringLiteral("QORVEL10")) && codes.contains(QStringLiteral("NADIR15")),
                 qPrintable(codes.join(QLatin1Char(','))));
    }

    // A guest's order through the page that makes an account.
    void aGuestMakesAnAccountOnThePage()
    {
        QVERIFY(add(kMouse));
        QVERIFY(QCoro::waitFor(run<AddressController>()->addAddress(guestAddress(QStringLiteral("+9647705550111")))).isOk());
        CheckoutScreen *page = openCheckout();
        QVERIFY(page);
        QTRY_VERIFY(run<AddressController>()->addressList && !run<AddressController>()->addressList->empty());
        // Each case has a new guest, so the address added above is the first in the list.
        run<CheckoutController>()->setAddressIndex(0);
        if (!run<CheckoutController>()->sameAsBilling())
            page->shippingDetails()->sameAsDeliveryBox()->click();
        CreateAccountWidget *account = page->shippingDetails()->createAccount();
        // isHidden() tells whether the widget itself was hidden, whatever the state of its
        // parents. The part for making an account has to be offered to a guest.
        QVERIFY(!account->isHidden());
        account->box()->click();
        account->passwordField()->lineEdit()->insert(QStringLiteral("qorvel-new-99"));
        account->confirmField()->lineEdit()->insert(QStringLiteral("qorvel-new-99"));
        payCashThroughTheSheet(page);
        QTest::mouseClick(page->proceedButton(), Qt::LeftButton);
        QTRY_VERIFY(resultDialog());
        QCOMPARE(resultDialog()->title(), getTranslated("order_placed_Account_Created"));
    }

    void couponsOnTheCheckedLines()
    {
        // The checkout offers coupons to a signed-in customer; the calls name no guest.
        QVERIFY(QCoro::waitFor(run<SignInController>()->login(kCustomer, kPassword)).isSuccess);
        // Three of them lift the checked total high enough for the code. Lines left from earlier
        // cases may add to it, which is why the total is summed from the cart.
        QVERIFY(add(kMouse, 3));
        QVERIFY(QCoro::waitFor(run<CartController>()->getCartData()).isOk());
        Money reached;
        for (const CartModel &line : run<CartController>()->cartList)
            if (line.is_checked)
                reached += (line.price - line.discount) * Money(line.quantity);
        // Rounded once before the percentage and once after. A total of 64.37 gives 6.437, so a
        // discount of 6.44 is expected.
        reached = reached.rounded(2);
        // Fails here, with a clear cause, if the cart is too small, before a refused coupon could
        // be taken for a wrong discount.
        QVERIFY(reached >= Money(50));
        CouponController *coupons = run<CouponController>();
        // Toasts of the sign-in's own loads may still be queued: the coupon's is the one read.
        while (!nav()->toastHost()->currentMessage().isEmpty())
            nav()->toastHost()->dismissCurrent();
        QCoro::waitFor(coupons->applyCoupon(QStringLiteral("QORVEL10")));
        // The discount is empty until a code has been accepted, so it is verified before it is
        // dereferenced in the next line.
        QVERIFY(coupons->discount);
        QCOMPARE(*coupons->discount, reached.percent(10).rounded(2));
        QCOMPARE(coupons->pairToSend().code, QStringLiteral("QORVEL10"));
        // Shown once the cart's own toast has gone.
        QTRY_COMPARE(nav()->toastHost()->currentMessage(),
                     getTranslated("you_got") + QLatin1Char(' ') + PriceConverter::convertPrice(coupons->discount)
                         + QLatin1Char(' ') + getTranslated("discount"));

        // The checkout's offer holds it; an unknown code is refused with the shop's words.
        QCoro::waitFor(coupons->getAvailableCouponList());
        QStringList offered;
        for (const Coupons &coupon : *coupons->availableCouponList)
            offered << coupon.code.value_or(QString());
        QVERIFY2(offered.contains(QStringLiteral("QORVEL10")), qPrintable(offered.join(QLatin1Char(','))));
        QCoro::waitFor(coupons->applyCoupon(QStringLiteral("NOPE")));
        QTRY_COMPARE(nav()->toastHost()->currentMessage(), QStringLiteral("This coupon is not valid"));
        // A refusal drops the discount but leaves couponCode at the last accepted code.
        // hasDiscount(), and not the code, tells whether a coupon is in force.
        QVERIFY(!coupons->hasDiscount());
        QCOMPARE(coupons->couponCode, QStringLiteral("QORVEL10"));
    }

    void aGuestsOrderMakesAnAccount()
    {
        // The order below counts as a guest's only if no login is left over from an earlier case.
        QVERIFY(!run<AuthController>()->isLoggedIn());
        QVERIFY(add(kMouse));
        const ApiResponse saved =
            QCoro::waitFor(run<AddressController>()->addAddress(guestAddress(QStringLiteral("+9647705550112"))));
        QVERIFY(saved.isOk());
        QVERIFY(chooseFirstAddress());
        CheckoutController *checkout = run<CheckoutController>();
        checkout->setIsCheckCreateAccount(true);
        // The blanks around the password are deliberate: the request must carry it trimmed, as
        // checked below.
        checkout->setPassword(QStringLiteral(" qorvel-new-88 "));
        Placed placed;
        place(placed);
        QCOMPARE(placed.calls, 1);
        QVERIFY(placed.newUser);
        // The controller keeps the flag as well, and it has to agree with the one handed to the
        // callback.
        QVERIFY(checkout->newUser());
        const RecordedRequest sent = m_sample.backend().requestsTo(QStringLiteral("/api/v1/customer/order/place")).last();
        QCOMPARE(sent.queryValue(QStringLiteral("is_guest")), QStringLiteral("1"));
        QCOMPARE(sent.queryValue(QStringLiteral("password")), QStringLiteral("qorvel-new-88"));
        QVERIFY(resultDialog());
        QCOMPARE(resultDialog()->title(), getTranslated("order_placed_Account_Created"));
    }

    void anOfflineOrderAnswersTheBanksQuestions()
    {
        QVERIFY(add(kMouse));
        QVERIFY(QCoro::waitFor(run<AddressController>()->addAddress(guestAddress())).isOk());
        QVERIFY(chooseFirstAddress());
        CheckoutController *checkout = run<CheckoutController>();
        // The methods have to be loaded before "offline" is chosen: that choice selects a method
        // by itself and sets up its input fields, which the next checks confirm.
        QVERIFY(QCoro::waitFor(checkout->getOfflinePaymentList()).isOk());
        checkout->setOfflineChecked(QStringLiteral("offline"));
        QCOMPARE(checkout->offlineMethodSelectedName(), QStringLiteral("Bank transfer"));
        QCOMPARE(checkout->inputFieldKeys().size(), size_t(2));
        const QString paymentNote = QStringLiteral("Paid at the Karrada branch");

        // The transaction number is required: refused, and everything stays for another try.
        Placed placed;
        // Sent with both answers still empty. The callback must stay silent, and the same Placed
        // is used for the second try, so the count of 1 there also proves that the first added
        // nothing.
        place(placed, PaymentChoice::offline, paymentNote);
        QCOMPARE(placed.calls, 0);
        QTRY_COMPARE(nav()->toastHost()->currentMessage(), QStringLiteral("Please answer every required question"));
        // Fields are addressed by position: index 0 is the one that reaches the order as
        // transaction_number.
        checkout->setInputFieldText(0, QStringLiteral("TX-40921"));
        checkout->setInputFieldText(1, QStringLiteral("Ali Hassan"));
        place(placed, PaymentChoice::offline, paymentNote);
        QCOMPARE(placed.calls, 1);
        // A reference into the shop's own list of orders, good until another order is added. The
        // expected values are wrapped in the JSON type because QCOMPARE wants the same type on
        // both sides.
        const nlohmann::ordered_json &order = m_sample.shop().orders().back();
        QCOMPARE(order["payment_method"], nlohmann::ordered_json("offline_payment"));
        QCOMPARE(order["offline_payment_info"]["transaction_number"], nlohmann::ordered_json("TX-40921"));
        QCOMPARE(order["payment_note"], nlohmann::ordered_json("Paid at the Karrada branch"));
    }

    void theWalletPaysFromTheBalance()
    {
        QVERIFY(QCoro::waitFor(run<SignInController>()->login(kCustomer, kPassword)).isSuccess);
        // The customer's cart keeps what earlier cases left: it goes, and a laptop and a
        // mouse, more than the balance, come in.
        QVERIFY(QCoro::waitFor(run<CartController>()->getCartData()).isOk());
        // The ids are gathered first so that nothing is removed while cartList is being walked.
        std::vector<qint64> earlier;
        for (const CartModel &line : run<CartController>()->cartList)
            earlier.push_back(line.id.value_or(0));
        for (const qint64 key : earlier)
            QCoro::waitFor(run<CartController>()->removeFromCartAPI(key, 0));
        QVERIFY(QCoro::waitFor(run<CartController>()->getCartData()).isOk());
        QVERIFY(run<CartController>()->cartList.empty());
        QVERIFY(add(kLaptop));
        QVERIFY(add(kMouse));
        QVERIFY(chooseFirstAddress());
        // Loads the balance the controller holds. It is read before any attempt to pay, as the
        // starting point for the sum at the end.
        QVERIFY(QCoro::waitFor(run<ProfileController>()->getUserInfo()) != ProfileController::noCustomerId);
        const Money balance = run<ProfileController>()->balance.value_or(Money());
        Placed placed;
        place(placed, PaymentChoice::wallet);
        QCOMPARE(placed.calls, 0);
        QTRY_COMPARE(nav()->toastHost()->currentMessage(), QStringLiteral("Your wallet balance is not enough for this order"));
        // The cart is fetched again from the shop: after the refusal both lines must still be
        // there and still checked.
        QVERIFY(QCoro::waitFor(run<CartController>()->getCartData()).isOk());
        QCOMPARE(checkedLines().size(), 2);

        // The mouse alone fits.
        std::vector<qint64> laptop;
        // The laptop is found by its product id, but the call that unticks it takes the ids of
        // cart lines.
        for (const CartModel &line : run<CartController>()->cartList)
            if (line.product_id == kLaptop)
                laptop.push_back(line.id.value_or(0));
        QCoro::waitFor(run<CartController>()->addRemoveCartSelectedItem(laptop, false));
        place(placed, PaymentChoice::wallet);
        QCOMPARE(placed.calls, 1);
        // What the shop itself charged, not a price assumed here. With a balance of 100 and an
        // order of 18.50 the balance must then read 81.50.
        const Money paid = *Money::fromJson(JsonValue(m_sample.shop().orders().back()["order_amount"]));
        QVERIFY(m_sample.shop().orders().back()["payment_status"] == "paid");
        // The controller's balance dates from before the order, so it is loaded again before the
        // comparison.
        QVERIFY(QCoro::waitFor(run<ProfileController>()->getUserInfo()) != ProfileController::noCustomerId);
        QCOMPARE(run<ProfileController>()->balance, std::optional<Money>(balance - paid));
    }

    void aSignOutForgetsTheChoicesAndTheCoupon()
    {
        QVERIFY(QCoro::waitFor(run<SignInController>()->login(kCustomer, kPassword)).isSuccess);
        QVERIFY(add(kMouse, 3));
        QVERIFY(chooseFirstAddress());
        QCoro::waitFor(run<CouponController>()->applyCoupon(QStringLiteral("QORVEL10")));
        // Shows that the coupon really was in force; without this, the empty discount after
        // signing out would prove nothing.
        QVERIFY(run<CouponController>()->hasDiscount());
        run<CheckoutController>()->setPassword(QStringLiteral("typed"));
        // The same call that cleanup() makes, so the clean start of later cases rests on what is
        // checked here.
        run<AuthController>()->clearSharedData();
        QVERIFY(!run<CheckoutController>()->addressIndex());
        QVERIFY(!run<CheckoutController>()->billingAddressIndex());
        QVERIFY(run<CheckoutController>()->password().isEmpty());
        QVERIFY(!run<CouponController>()->discount);
        QVERIFY(run<CouponController>()->couponCode.isEmpty());
    }

    void theGatewaysPageTakesTheCheckoutsPlace()
    {
        // The gateway's window is the payment suites' (tst_payment_sample): here a fake.
        FakePaymentBrowsers windows;
        QVERIFY(add(kMouse));
        QVERIFY(QCoro::waitFor(run<AddressController>()->addAddress(guestAddress())).isOk());
        QVERIFY(chooseFirstAddress());
        const QString addressId = QString::number(run<CheckoutController>()->addressId().value_or(0));
        nav()->pushNamed(CheckoutRoutes::checkout, CheckoutArgs{});
        // The handle tells place() which page the gateway's page is to replace. The callback stays
        // empty, since on this road the result is the change of page.
        const PageHandle checkoutPage = nav()->pageHandleOf(nav()->topPage());
        const QString gateway = QStringLiteral("stripe");
        OrderValues order;
        order.addressId = addressId;
        order.couponDiscount = QStringLiteral("0");
        run<CheckoutController>()->setDigitalPaymentMethodName(0, gateway);
        const ApiResponse asked = QCoro::waitFor(
            run<CheckoutController>()->place(order, PaymentChoice::digitalGateway, PlacementReply{{}, checkoutPage}));
        QVERIFY(asked.isOk());
        // The dashboard and the payment page. Had the payment page been pushed over the checkout
        // instead of replacing it, the depth would be 3.
        QCOMPARE(nav()->depth(), 2);
        QCOMPARE(nav()->topRouteName(), CheckoutRoutes::digitalPayment);
        // The sample gateway's page, on an origin of its own, opens in the payment window.
        const QString link = nav()->topPage()->property("redirectLink").toString();
        // The slash after the base address keeps ports apart: without it, a shop on port 5000
        // would also match a gateway on port 50001.
        QVERIFY2(link.startsWith(QStringLiteral("http://127.0.0.1:")) && !link.startsWith(m_sample.baseUrl() + "/"),
                 qPrintable(link));
        QVERIFY2(link.contains(QStringLiteral("/checkout?session=")), qPrintable(link));
        // The window is made some time after the page appears. There must be one, and it must have
        // been sent to this link once.
        QTRY_COMPARE(windows.made.size(), 1);
        QCOMPARE(windows.last()->opened, QList<QUrl>{QUrl(link)});

        // A gateway the shop does not offer.
        nav()->pushNamed(CheckoutRoutes::checkout, CheckoutArgs{});
        const QString unknown = QStringLiteral("pigeon_post");
        OrderValues nowhere;
        nowhere.couponDiscount = QStringLiteral("0");
        run<CheckoutController>()->setDigitalPaymentMethodName(0, unknown);
        QCoro::waitFor(run<CheckoutController>()->place(nowhere, PaymentChoice::digitalGateway,
                                                        PlacementReply{{}, nav()->pageHandleOf(nav()->topPage())}));
        // With no page to go to, the checkout stays on top and the shopper can choose another way
        // to pay.
        QCOMPARE(nav()->topRouteName(), CheckoutRoutes::checkout);
        QTRY_COMPARE(nav()->toastHost()->currentMessage(), getTranslated("payment_method_not_properly_configured"));
    }

    void theOutcomeLeavesTheDashboardAloneUnderTheDialog()
    {
        // Has to exist before the payment route is pushed, so that the page gets a fake window and
        // no real browser is opened.
        FakePaymentBrowsers windows;
        nav()->pushNamed(CheckoutRoutes::checkout, CheckoutArgs{});
        nav()->pushNamed(CheckoutRoutes::digitalPayment, DigitalPaymentArgs{QStringLiteral("https://pay.example/1")});
        // Completes the state to be cleared: three pages and an old result dialog. Afterwards one
        // page and one overlay may remain, and the new title shows that the overlay is not the old
        // one.
        nav()->showOverlayNamed(CheckoutRoutes::orderPlaceDialog, OrderPlaceDialogArgs{QStringLiteral("old"), QString()});
        // The lowest page in the stack is the dashboard opened by init(); it must be destroyed and
        // not just uncovered.
        QPointer<QWidget> oldDashboard = nav()->pages().first();
        const QString title = QStringLiteral("Payment received, and a title long enough to need more than the two lines "
                                             "that the dialog gives its title at this width");
        PlacementOutcome::show(*sl.get<RouteNavigator>(), title, QStringLiteral("Thank you"));
        QCOMPARE(nav()->depth(), 1);
        QCOMPARE(nav()->topRouteName(), QStringLiteral("DashBoardScreen"));
        QTRY_VERIFY(!oldDashboard);
        QCOMPARE(nav()->overlayCount(), 1);
        OrderPlaceDialogWidget *dialog = resultDialog();
        QVERIFY(dialog);
        QCOMPARE(dialog->title(), title);
        QCOMPARE(dialog->description(), QStringLiteral("Thank you"));
        // The new dashboard loads its home afresh.
        QVERIFY(!qobject_cast<DashBoardScreen *>(nav()->topPage())->homeDataLoaded());
        // A click beside it does not close it; back does, and so does "ok".
        QTRY_VERIFY(dialog->isVisible());
        // How the title breaks depends on the laid-out width, so the lines are read once the
        // dialog is visible.
        const QStringList lines = dialog->titleLines();
        QCOMPARE(lines.size(), 2);
        // The ellipsis shows that the second line was cut short, while title() still returns the
        // whole text, as compared above.
        QVERIFY(lines.last().endsWith(QChar(0x2026)));
        // Back closes the dialog at once, so this check does not poll, unlike those that follow a
        // click on "ok".
        nav()->handleBack();
        QVERIFY(!nav()->hasOverlay());
    }
};

// The class with Q_OBJECT is defined in this source file, so its generated moc code has to be
// included after it.
QORVEL_TEST_MAIN(CheckoutSampleTest)
#include "tst_checkout_sample.moc"
