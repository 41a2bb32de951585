// Instalments end to end against the sample shop: the sample customer's plans from the
// More menu, the offer for the cart with and without a coupon, an instalment order, and
// the offer's card on the Qamar Q12's page and in its cart sheet.
#include "app_context.h"
#include "common/basewidget/custom_button_widget.h"
#include "common/basewidget/navigator.h"
#include "features/address/controllers/address_controller.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/auth/controllers/sign_in_controller.h"
#include "features/auth/domain/services/auth_service_interface.h"
#include "features/cart/controllers/cart_controller.h"
#include "features/cart/domain/services/cart_rules.h"
#include "features/coupon/controllers/coupon_controller.h"
#include "features/dashboard/screens/dashboard_screen.h"
#include "features/installment/controllers/installment_controller.h"
#include "features/installment/installment_routes.h"
#include "features/installment/screens/installment_details_screen.h"
#include "features/installment/screens/installment_list_screen.h"
#include "features/installment/widgets/installment_parts.h"
#include "features/installment/widgets/installment_product_card.h"
#include "features/more/screens/more_screen.h"
#include "features/more/widgets/menu_button_widget.h"
#include "features/product_details/product_details_routes.h"
#include "features/product_details/screens/product_details_screen.h"
#include "features/product_details/widgets/bottom_cart_widget.h"
#include "features/product_details/widgets/cart_bottom_sheet_widget.h"
#include "features/product_details/widgets/quantity_button.h"
#include "features/shipping/controllers/shipping_controller.h"
#include "features/splash/controllers/splash_controller.h"
#include "core/money/price_converter.h"
#include "helper/text_direction.h"
#include "localization/language_constrants.h"

#include "money_testing.h"
#include "sample_shop_fixture.h"
#include "test_env.h"

#include <QCoro/QCoroTask>
#include <QLabel>
#include <QTest>

namespace {

// The account that signIn() uses. The plan counts and statuses asserted below belong to this
// customer, so another account would change them.
const QString kCustomer = QStringLiteral("+9647801234567");
const QString kPassword = QStringLiteral("qorvel-sample");
// The slug and the id name the same product and go into ProductDetailsArgs as a pair, so a change
// to one needs a change to the other.
const QString kQamar = QStringLiteral("qamar-q12-smartphone-1a7c86");
constexpr qint64 kQamarId = 102;
// A mouse of Nadir Electronics, without options.
constexpr qint64 kMouse = 109;

// Finds a controller through the navigator's current context. The context is dereferenced without
// a check, so this may only be called while a window with a navigator is open, that is, from
// init() up to the closeWindow() in cleanup().
template<typename T>
T *run()
{
    return navigatorKey.currentContext()->read<T>();
}

} // namespace

// The shop is started once for the whole class, while each test function gets its own window,
// guest id and dashboard. Qt Test runs the slots in the order they are declared: the plan list is
// expected to hold two plans in the first test and three after the order in the second.
class TestInstallmentSample : public QObject
{
    Q_OBJECT

    SampleShopFixture m_sample{{registerSampleShop}};

    Navigator *nav() const { return m_sample.navigator(); }
    InstallmentController *installments() const { return run<InstallmentController>(); }
    // Blocks until the login coroutine ends, with the event loop running meanwhile so that the
    // request can be answered.
    bool signIn() const { return QCoro::waitFor(run<SignInController>()->login(kCustomer, kPassword)).isSuccess; }

    // The checked lines' price after the products' own discounts, as the shop offers on it.
    // The checkout's total payable for the checked lines, as the cart works it out and
    // hands it on: the lines after their discounts, their tax, shipping less free delivery.
    static Money checkedTotal()
    {
        // The lines come from the cart controller as it stands, so getCartData() must have
        // finished before this is called, or the total is worked out on an older cart.
        ShippingController *shipping = run<ShippingController>();
        // The chosen shipping has to be loaded first, because evaluate() below reads it from the
        // controller's list.
        QCoro::waitFor(shipping->getChosenShippingMethod());
        // The settings may not be there yet: a missing controller or an unset model becomes a null
        // config, which is what CartConfig::of() is then given.
        const SplashController *splash = run<SplashController>();
        const ConfigModel *config = splash && splash->configModel ? &*splash->configModel : nullptr;
        return CartRules::evaluate(run<CartController>()->cartList, shipping->chosenShippingList,
                                   shipping->shippingList, CartConfig::of(config), true, QDateTime::currentDateTime())
            .total();
    }

private Q_SLOTS:
    // The shop runs in English because the product page's caption is compared as a literal English
    // sentence.
    void initTestCase() { QVERIFY2(m_sample.start(SampleShopFixture::english()), qPrintable(m_sample.error())); }

    void init()
    {
        QVERIFY(m_sample.openWindow(QSize(420, 860)));
        // The counter is static, so it outlives the test object's single call: the first test runs
        // as guest 8101, the next as 8102, and no two tests share a guest id.
        static int guest = 8100;
        // Saved before the dashboard opens, so the dashboard already starts with this test's
        // guest.
        sl.get<AuthServiceInterface>()->saveGuestId(QString::number(++guest));
        QVERIFY(m_sample.openDashboard(DashBoardArgs{true}));
    }

    void cleanup()
    {
        // Signing out comes before closeWindow(), since run() needs the window's context. The
        // tests that only open a product page never sign in, hence the check.
        if (run<AuthController>()->isLoggedIn())
            run<AuthController>()->clearSharedData();
        m_sample.closeWindow();
    }

    void theSampleCustomerOpensTheirPlansFromMore()
    {
        QVERIFY(signIn());
        auto *dashboard = m_sample.top<DashBoardScreen>();
        QVERIFY(dashboard);
        // Index 4 is the More tab; tabScreen() below has to be asked for the same index.
        dashboard->setPage(4);
        auto *more = qobject_cast<MoreScreen *>(dashboard->tabScreen(4));
        QVERIFY(more);
        MenuButtonWidget *row = nullptr;
        // The menu is read only once the screen has taken note of the sign-in, because its rows
        // are judged as the signed-in customer's.
        QTRY_VERIFY(!more->isGuestMode());
        // The row is found by its route and not by its text, so the search doesn't depend on the
        // language. Without a match the pointer stays null and the check after the loop fails.
        for (MenuButtonWidget *button : more->generalRows())
            if (button->route() == InstallmentRoutes::list)
                row = button;
        QVERIFY(row);
        QTest::mouseClick(row, Qt::LeftButton);
        auto *list = m_sample.top<InstallmentListScreen>();
        QVERIFY(list);
        QTRY_COMPARE(list->state(), InstallmentListScreen::State::list);
        // The order matters below: the active plan is expected at index 0 and the completed one at
        // index 1.
        QCOMPARE(list->cards().size(), 2);
        const InstallmentAgreementCard *active = list->cards().at(0);
        QCOMPARE(active->plan().status, QStringLiteral("active"));
        QCOMPARE(active->statusBadge()->text(), InstallmentLook::statusText(QStringLiteral("active")));
        QVERIFY(active->nextPaymentLabel());
        // Both bounds are strict: a plan under way has something paid and something left, so
        // neither an empty nor a full bar will do.
        QVERIFY(active->progressBar()->fraction() > 0 && active->progressBar()->fraction() < 1);
        const InstallmentAgreementCard *completed = list->cards().at(1);
        QCOMPARE(completed->plan().status, QStringLiteral("completed"));
        QVERIFY(!completed->nextPaymentLabel());
        QCOMPARE(completed->progressBar()->fraction(), 1.0);

        // The active plan, and back to the list.
        QTest::mouseClick(list->cards().first(), Qt::LeftButton);
        auto *details = m_sample.top<InstallmentDetailsScreen>();
        QVERIFY(details);
        QTRY_COMPARE(details->state(), InstallmentDetailsScreen::State::plan);
        QStringList statuses;
        for (const InstallmentScheduleRow *payment : details->rows())
            statuses << payment->statusLabel()->text();
        // Six rows for a plan of six months, in schedule order: two paid, one overdue, three
        // pending. The expected words come from the same statusText() as the labels, so this
        // checks the statuses and their order, not the wording.
        QCOMPARE(statuses, (QStringList{InstallmentLook::statusText(QStringLiteral("paid")), InstallmentLook::statusText(QStringLiteral("paid")),
                                        InstallmentLook::statusText(QStringLiteral("overdue")),
                                        InstallmentLook::statusText(QStringLiteral("pending")),
                                        InstallmentLook::statusText(QStringLiteral("pending")),
                                        InstallmentLook::statusText(QStringLiteral("pending"))}));
        QVERIFY(details->summary()->captionLabel());
        // The line reads "12.5% - 6 months". The percentage alone is wrapped as left-to-right
        // text, so the expected string has to be built with the same wrapping to match.
        QCOMPARE(details->summary()->termsLabel()->text(),
                 TextDirection::leftToRight(QStringLiteral("12.5%")) + QStringLiteral(" - 6 ") + getTranslated("months"));
        QTest::keyClick(details, Qt::Key_Escape);
        // The comparison is of pointers: going back must uncover the very list page that was left,
        // not a newly built one.
        QTRY_COMPARE(m_sample.top<InstallmentListScreen>(), list);

        // The completed plan's blank note is not shown; an id that is not the customer's is not found.
        QTest::mouseClick(list->cards().at(1), Qt::LeftButton);
        details = m_sample.top<InstallmentDetailsScreen>();
        QTRY_COMPARE(details->state(), InstallmentDetailsScreen::State::plan);
        QVERIFY(!details->summary()->captionLabel());
        QCOMPARE(details->summary()->termsLabel()->text(),
                 TextDirection::leftToRight(QStringLiteral("10%")) + QStringLiteral(" - 4 ") + getTranslated("months"));
        // The first return used the Escape key, this one uses the app bar's button, so both ways
        // back to the list are covered.
        details->appBar()->goBack();
        QTRY_COMPARE(m_sample.top<InstallmentListScreen>(), list);
        // The page is pushed directly, since no card leads to an id that is not in the list. The
        // false marks it as not opened from a notification.
        nav()->pushNamed(InstallmentRoutes::details, InstallmentDetailsArgs{999, false});
        details = m_sample.top<InstallmentDetailsScreen>();
        QTRY_COMPARE(details->state(), InstallmentDetailsScreen::State::notFound);
    }

    void anOfferAndAnInstalmentOrder()
    {
        QVERIFY(signIn());
        CartModelBody body;
        body.id = kMouse;
        body.quantity = 2;
        // Adding is followed by a fresh read of the cart, because checkedTotal() works on the
        // lines the cart controller holds.
        QVERIFY(QCoro::waitFor(run<CartController>()->addToCartAPI(body, {}, {})).isOk());
        QVERIFY(QCoro::waitFor(run<CartController>()->getCartData()).isOk());
        const Money total = checkedTotal();
        // Stops the test here if the cart's total lies outside 100 to 5000, before the offer is
        // compared with it.
        QVERIFY(total >= Money(100) && total <= Money(5000));

        QCoro::waitFor(installments()->loadPreview());
        QVERIFY(installments()->installmentPreview);
        const InstallmentPreview plain = *installments()->installmentPreview;
        QVERIFY(plain.available);
        QCOMPARE(plain.percentage, QStringLiteral("12.5"));
        QCOMPARE(plain.months, qint64(4));
        // The offer counts in whole units, while the cart's total may have decimals: a total of
        // 249.6 has to appear as a base price of 250.
        QCOMPARE(plain.base_price, total.rounded(0).exactText().toLongLong());
        // The shop's amounts are what the program works out for the same price.
        const InstallmentPreview worked = plain.forBasePrice(total);
        QCOMPARE(worked.total_price, plain.total_price);
        QCOMPARE(worked.monthly_amount, plain.monthly_amount);
        QCOMPARE(worked.final_installment_amount, plain.final_installment_amount);
        QVERIFY(plain.caption && !plain.caption->trimmed().isEmpty());

        // With a coupon: the offer is on the price after it.
        QCoro::waitFor(run<CouponController>()->applyCoupon(QStringLiteral("QORVEL10")));
        QVERIFY(run<CouponController>()->discount);
        // The code has to be passed again here: applying the coupon sets the discount in its own
        // controller, and the preview is asked for with the code as an argument.
        QCoro::waitFor(installments()->loadPreview(QStringLiteral("QORVEL10")));
        // The coupon is subtracted first and the result rounded afterwards. With a total of 500
        // and a discount of 50, the base price would be 450.
        QCOMPARE(installments()->installmentPreview->base_price,
                 (total - *run<CouponController>()->discount).rounded(0).exactText().toLongLong());

        // The order as a plan: the checked lines leave the cart, a new plan heads the list.
        const std::vector<AddressModel> saved = QCoro::waitFor(run<AddressController>()->getAddressList());
        QVERIFY(!saved.empty());
        // One saved address serves as both address arguments, as text. An address without an id
        // would be sent as "0".
        const QString address = QString::number(saved.front().id.value_or(0));
        int calls = 0;
        bool success = false;
        QString message;
        // The callback writes to local variables by reference. That holds because waitFor() keeps
        // this function on the stack until the coroutine has finished.
        QCoro::waitFor(installments()->placeOrder(address, address,
                                                  [&](bool ok, const QString &text) {
                                                      ++calls;
                                                      success = ok;
                                                      message = text;
                                                  },
                                                  QStringLiteral("QORVEL10"), QStringLiteral("Ring first")));
        // Counting the calls catches both a callback that never comes and one that comes twice;
        // the flag and the message alone would not show the difference.
        QCOMPARE(calls, 1);
        QVERIFY(success);
        QCOMPARE(message, QStringLiteral("installment_order_placed"));
        // Read again from the shop, so that the loop looks at the cart after the order. The loop
        // also passes when the cart has become empty.
        QVERIFY(QCoro::waitFor(run<CartController>()->getCartData()).isOk());
        for (const CartModel &line : run<CartController>()->cartList)
            QVERIFY(!line.is_checked);
        QCoro::waitFor(installments()->loadAgreements());
        // The customer's two plans from before and the new one.
        QCOMPARE(installments()->agreementList.size(), size_t(3));
        const InstallmentAgreement &placed = installments()->agreementList.front();
        QCOMPARE(placed.status, QStringLiteral("active"));
        // The last preview loaded was the one with the coupon, so this also shows that the plan
        // was made on the reduced price.
        QCOMPARE(placed.total_price, installments()->installmentPreview->total_price);
        QCOMPARE(placed.schedule.size(), size_t(4));
        QCOMPARE(placed.paid_amount, qint64(0));
        // Its order joined the shop's orders, as the other placements' do.
        const Json &order = m_sample.shop().orders().back();
        // The defaults given to value() can't match a real order, so a missing key fails the
        // comparison instead of throwing.
        QCOMPARE(order.value("id", qint64(0)), placed.order_id);
        QCOMPARE(order.value("payment_method", std::string()), std::string("installment"));
        // It records the total payable the checkout showed, the coupon taken off.
        const Money couponTaken = *run<CouponController>()->discount;
        // The order keeps two decimals, unlike the offer's whole units. Comparing optionals means
        // that an amount that can't be read fails here too.
        QCOMPARE(Money::fromJson(JsonValue(order["order_amount"])), std::optional<Money>((total - couponTaken).rounded(2)));
        QCOMPARE(Money::fromJson(JsonValue(order["discount_amount"])), std::optional<Money>(couponTaken));

        // Nothing checked any more: no offer, and no order.
        QCoro::waitFor(installments()->loadPreview());
        // A preview is still there, but marked as unavailable; it is not cleared.
        QVERIFY(!installments()->installmentPreview->available);
        // Reset because the second callback uses the same counter. A refused order must also
        // report exactly once, with false.
        calls = 0;
        QCoro::waitFor(installments()->placeOrder(address, address, [&](bool ok, const QString &) {
            ++calls;
            success = ok;
        }));
        QCOMPARE(calls, 1);
        QVERIFY(!success);
    }

    void theQamarsPageAndSheetShowTheOffer()
    {
        nav()->pushNamedAndRemoveUntil(ProductDetailsRoutes::productDetails, ProductDetailsArgs{kQamarId, kQamar});
        auto *page = m_sample.top<ProductDetailsScreen>();
        QVERIFY(page);
        // The record and the bottom bar appear only after the product has loaded, and both are
        // used below.
        QTRY_VERIFY(page->showsRecord() && page->bottomBar());
        InstallmentProductCard *card = qobject_cast<InstallmentProductCard *>(page->installmentCard());
        QVERIFY(card);
        QVERIFY(!card->isCompact());
        // The backend's offer as it stands: 12.5 % over 6 months.
        QCOMPARE(card->shown().months, qint64(6));
        QCOMPARE(card->monthlyLabel()->text(), PriceConverter::convertPrice(Money(74)));
        QCOMPARE(card->captionLabel()->text(), QStringLiteral("Pay in 6 monthly instalments"));
        QVERIFY(card->noteLabel()->text().contains(TextDirection::leftToRight(QStringLiteral("12.5%"))));

        page->bottomBar()->addToCartButton()->click();
        CartBottomSheetWidget *sheet = nullptr;
        // The assignment is inside the retried expression, so the top overlay is fetched anew on
        // each try until it is the sheet. The inner parentheses mark the assignment as intended.
        QTRY_VERIFY((sheet = qobject_cast<CartBottomSheetWidget *>(nav()->topOverlay())));
        InstallmentProductCard *compact = qobject_cast<InstallmentProductCard *>(sheet->installmentCard());
        QVERIFY(compact);
        QVERIFY(compact->isCompact());
        const InstallmentPreview offer = qobject_cast<InstallmentProductCard *>(page->installmentCard())->shown();
        // The sheet's card must show the page's offer worked out again for the sheet's own total,
        // not the page's amounts copied over.
        QCOMPARE(compact->shown().monthly_amount, offer.forBasePrice(sheet->values().totalPrice).monthly_amount);
        // Kept as a plain number before the plus button is pressed, because the card changes in
        // place and would show only the new total afterwards.
        const qint64 one = compact->shown().total_price;
        QTest::mouseClick(sheet->plusButton(), Qt::LeftButton);
        QCOMPARE(sheet->quantityLabel()->text(), QStringLiteral("2"));
        QCOMPARE(compact->shown().base_price, sheet->values().totalPrice.rounded(0).exactText().toLongLong());
        QVERIFY(compact->shown().total_price > one);
        QCOMPARE(compact->monthlyLabel()->text(),
                 PriceConverter::convertPrice(Money(offer.forBasePrice(sheet->values().totalPrice).monthly_amount)));
    }

    void aProductWithABlankNote()
    {
        nav()->pushNamedAndRemoveUntil(ProductDetailsRoutes::productDetails,
                                       ProductDetailsArgs{178, QStringLiteral("falak-book-15-laptop-929d12")});
        auto *page = m_sample.top<ProductDetailsScreen>();
        QVERIFY(page);
        QTRY_VERIFY(page->showsRecord());
        // The card itself must be there: a blank note takes away only the caption, not the offer.
        QVERIFY(qobject_cast<InstallmentProductCard *>(page->installmentCard()));
        QVERIFY(!qobject_cast<InstallmentProductCard *>(page->installmentCard())->captionLabel());
    }
};

// The class with Q_OBJECT is declared in a .cpp file, so the generated .moc has to be included
// after it, or its meta-object code is never built into the program.
QORVEL_TEST_MAIN(TestInstallmentSample)
#include "tst_installment_sample.moc"
