// The whole road of money against the sample shop, as a new user walks it: the product
// page, the cart, the checkout page and its payment sheet, the gateway's page in the
// real payment window (the web engine runs here; as root the test lets it run without
// its sandbox), the orders list and an order's page. A guest orders and makes an
// account, then signs in with it and finds the order; the sample customer pays once by
// each way the shop offers (cash, wallet, a bank transfer, the gateway paid) and once
// declines at the gateway, and finds every order with the total the checkout showed;
// one cart's amount is the same on each screen; a top-up earns the offer's bonus. The
// shop answers every request of the road (no 500) and is there at its end.
#include "app_context.h"
#include "common/basewidget/amount_widget.h"
#include "common/basewidget/custom_button_widget.h"
#include "common/basewidget/custom_textfield_widget.h"
#include "common/basewidget/embedded_web_view.h"
#include "common/basewidget/navigator.h"
#include "features/address/controllers/address_controller.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/auth/controllers/sign_in_controller.h"
#include "features/auth/domain/services/auth_service_interface.h"
#include "features/cart/controllers/cart_controller.h"
#include "features/cart/screens/cart_screen.h"
#include "features/cart/widgets/cart_widget.h"
#include "features/checkout/checkout_routes.h"
#include "features/checkout/controllers/checkout_controller.h"
#include "features/checkout/screens/checkout_screen.h"
#include "features/checkout/screens/digital_payment_screen.h"
#include "common/basewidget/tick_box.h"
#include "features/checkout/widgets/choose_payment_widget.h"
#include "features/checkout/widgets/create_account_widget.h"
#include "features/checkout/widgets/custom_check_box_widget.h"
#include "features/checkout/widgets/my_in_app_browser.h"
#include "features/checkout/widgets/order_place_dialog_widget.h"
#include "features/checkout/widgets/payment_method_bottom_sheet_widget.h"
#include "features/checkout/widgets/shipping_details_widget.h"
#include "features/checkout/widgets/wallet_payment_widget.h"
#include "features/coupon/controllers/coupon_controller.h"
#include "features/coupon/widgets/coupon_apply_widget.h"
#include "features/coupon/widgets/coupon_bottom_sheet_widget.h"
#include "features/dashboard/screens/dashboard_screen.h"
#include "features/offline_payment/screens/offline_payment_screen.h"
#include "features/order/order_routes.h"
#include "features/order/screens/order_screen.h"
#include "features/order/widgets/order_widget.h"
#include "features/order_details/screens/order_details_screen.h"
#include "features/order_details/widgets/order_amount_calculation.h"
#include "features/order_details/widgets/order_details_widget.h"
#include "features/product_details/product_details_routes.h"
#include "features/product_details/screens/product_details_screen.h"
#include "features/product_details/widgets/bottom_cart_widget.h"
#include "features/product_details/widgets/cart_bottom_sheet_widget.h"
#include "features/product_details/widgets/product_title_widget.h"
#include "features/profile/controllers/profile_controller.h"
#include "features/shipping/controllers/shipping_controller.h"
#include "features/wallet/controllers/wallet_controller.h"
#include "features/wallet/screens/add_fund_to_wallet_screen.h"
#include "features/wallet/screens/wallet_screen.h"
#include "features/wallet/wallet_routes.h"
#include "features/wallet/widgets/wallet_card_widget.h"
#include "features/wallet/widgets/add_fund_dialogue_widget.h"
#include "features/wallet/widgets/wallet_in_app_browser.h"
#include "helper/text_direction.h"
#include "core/money/price_converter.h"
#include "localization/language_constrants.h"

#include "money_testing.h"
#include "payment_window_testing.h"
#include "sample_shop_fixture.h"
#include "test_env.h"

#include <QCoro/QCoroTask>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <map>
#include <set>

namespace {

using Json = nlohmann::ordered_json;

const QString kCustomer = QStringLiteral("+9647801234567");
const QString kPassword = QStringLiteral("qorvel-sample");

// Products of the road, each above its shop's minimum order: of Nadir Electronics the
// headphones (89.99, a 10 % clearance in place of their own 15 %), the instant camera
// (129, 5 off on clearance in place of its own 10) and the action camera; of the shop's
// own goods the speaker and the watch (their tax in their price).
struct Item
{
    qint64 id;
    const char *slug;
};
const Item kHeadphones{101, "barq-x1-wireless-headphones-e302d5"};
const Item kCamera{106, "noor-instant-camera-f8634a"};
const Item kSpeaker{168, "najm-home-speaker-67dc28"};
const Item kActionCamera{183, "noor-action-camera-4k-a7fd87"};
const Item kWatch{162, "nova-classic-watch-1b0202"};

template<typename T>
T *run()
{
    return navigatorKey.currentContext()->read<T>();
}

// The texts of a widget's labels.
QStringList textsIn(const QWidget *widget)
{
    QStringList texts;
    for (const QLabel *label : widget->findChildren<QLabel *>())
        texts << label->text();
    return texts;
}

} // namespace

class PurchaseRoadSampleTest : public QObject
{
    Q_OBJECT

    SampleShopFixture m_sample{{registerSampleShop}};
    // Every order placed on the road: its number and the total payable the checkout
    // showed for it.
    std::map<qint64, Money> m_placed;

    Navigator *nav() const { return m_sample.navigator(); }

    OrderPlaceDialogWidget *resultDialog() const
    {
        return nav() ? qobject_cast<OrderPlaceDialogWidget *>(nav()->topOverlay()) : nullptr;
    }

    bool outcomeShows(const QString &titleKey)
    {
        const bool shown = QTest::qWaitFor([this] { return resultDialog() && nav()->depth() == 1; }, 30000);
        return shown && resultDialog()->title() == getTranslated(titleKey);
    }

    void closeResult()
    {
        if (OrderPlaceDialogWidget *dialog = resultDialog())
            dialog->okButton()->click();
        QTRY_VERIFY(!nav()->hasOverlay());
    }

    std::set<qint64> storedIds()
    {
        std::set<qint64> ids;
        for (const Json &order : m_sample.shop().orders())
            ids.insert(order.value("id", qint64(0)));
        return ids;
    }

    // The orders the shop stored since `before`, with their recorded amounts.
    std::map<qint64, Money> placedSince(const std::set<qint64> &before)
    {
        std::map<qint64, Money> placed;
        for (const Json &order : m_sample.shop().orders()) {
            const qint64 id = order.value("id", qint64(0));
            if (!before.count(id))
                placed[id] = Money::fromJson(JsonValue(order.value("order_amount", Json(0)))).value_or(Money(-1));
        }
        return placed;
    }

    // The product's page, its sheet opened from "add to cart"; the sheet adds the
    // variant it shows.
    CartBottomSheetWidget *productSheet(const Item &product, ProductDetailsScreen **pageOut = nullptr)
    {
        nav()->pushNamed(ProductDetailsRoutes::productDetails,
                         ProductDetailsArgs{product.id, QString::fromLatin1(product.slug), false});
        auto *page = m_sample.top<ProductDetailsScreen>();
        if (!page || !QTest::qWaitFor([page] { return page->showsRecord() && page->bottomBar(); }, 10000))
            return nullptr;
        if (pageOut)
            *pageOut = page;
        page->bottomBar()->addToCartButton()->click();
        CartBottomSheetWidget *sheet = nullptr;
        const bool opened = QTest::qWaitFor(
            [this, &sheet] { return (sheet = qobject_cast<CartBottomSheetWidget *>(nav()->topOverlay())); }, 5000);
        return opened ? sheet : nullptr;
    }

    // Adds a product as the product page's sheet does, and goes back to the dashboard.
    bool addFromItsPage(const Item &product)
    {
        CartBottomSheetWidget *sheet = productSheet(product);
        if (!sheet)
            return false;
        const size_t lines = run<CartController>()->cartList.size();
        sheet->addToCartButton()->click();
        const bool added = QTest::qWaitFor([this] { return !nav()->hasOverlay(); }, 10000)
                           && QTest::qWaitFor([] { return !run<CartController>()->isLoading; }, 10000);
        QCoro::waitFor(run<CartController>()->getCartData());
        nav()->pushNamedAndRemoveUntil(DashboardRoutes::dashboard, DashBoardArgs{true});
        return added && run<CartController>()->cartList.size() >= lines;
    }

    static bool addByApi(qint64 product)
    {
        CartModelBody body;
        body.id = product;
        return QCoro::waitFor(run<CartController>()->addToCartAPI(body, {}, {})).isOk();
    }

    // The signed-in customer's cart emptied: each road's cart holds what it buys.
    static bool emptyTheCart()
    {
        if (!QCoro::waitFor(run<CartController>()->getCartData()).isOk())
            return false;
        std::vector<qint64> keys;
        for (const CartModel &line : run<CartController>()->cartList)
            keys.push_back(line.id.value_or(0));
        for (const qint64 key : keys)
            QCoro::waitFor(run<CartController>()->removeFromCartAPI(key, 0));
        return QCoro::waitFor(run<CartController>()->getCartData()).isOk() && run<CartController>()->cartList.empty();
    }

    // Each physical group's standard delivery, as the shopper picks it in the cart.
    static void chooseStandardDelivery()
    {
        QCoro::waitFor(run<CartController>()->getCartData());
        std::set<QString> groups;
        for (const CartModel &line : run<CartController>()->cartList) {
            if (line.product_type != QLatin1String("physical") || !groups.insert(line.cart_group_id.value_or(QString())).second)
                continue;
            const bool admin = line.seller_is == QLatin1String("admin");
            const qint64 method = admin ? 1 : line.seller_id * 10 + 1;
            QCoro::waitFor(run<ShippingController>()->addShippingMethod(method, line.cart_group_id.value_or(QString())));
        }
        QCoro::waitFor(run<ShippingController>()->getChosenShippingMethod());
    }

    // The cart tab of a fresh dashboard, loaded and settled.
    CartScreen *openCart()
    {
        if (!m_sample.openDashboard(DashBoardArgs{true}))
            return nullptr;
        auto *dashboard = m_sample.top<DashBoardScreen>();
        dashboard->setPage(2);
        auto *cart = qobject_cast<CartScreen *>(dashboard->tabScreen(2));
        const bool settled = cart && QTest::qWaitFor(
                                         [cart] {
                                             return cart->state() == CartScreen::State::list && !run<CartController>()->isLoading
                                                    && !run<CartController>()->shippingFetchPending
                                                    && !run<ShippingController>()->isLoading
                                                    && run<ShippingController>()->shippingList;
                                         },
                                         10000);
        return settled ? cart : nullptr;
    }

    // From the cart's "checkout" to the checkout page, the first address chosen.
    CheckoutScreen *checkoutFromCart(CartScreen *cart)
    {
        if (cart->summary().outcome.kind != CheckoutOutcome::Kind::checkout)
            return nullptr;
        cart->checkoutButton()->click();
        auto *page = qobject_cast<CheckoutScreen *>(nav()->topPage());
        if (!page)
            return nullptr;
        AddressController *addresses = run<AddressController>();
        if (!QTest::qWaitFor([addresses] { return addresses->addressList && !addresses->addressList->empty(); }, 10000))
            return nullptr;
        run<CheckoutController>()->setAddressIndex(0);
        if (!run<CheckoutController>()->sameAsBilling())
            page->shippingDetails()->sameAsDeliveryBox()->click();
        return page;
    }

    // The payment sheet of the page, a choice made in it and saved.
    bool choosePayment(CheckoutScreen *page, const std::function<void(PaymentMethodBottomSheetWidget *)> &choose)
    {
        page->paymentCard()->editButton()->click();
        auto *sheet = qobject_cast<PaymentMethodBottomSheetWidget *>(nav()->topOverlay());
        if (!sheet)
            return false;
        choose(sheet);
        sheet->saveButton()->click();
        return QTest::qWaitFor([this] { return !nav()->hasOverlay(); }, 5000);
    }

    // The gateway's page in the payment window, once loaded.
    QWebEngineView *gatewayView(DigitalPaymentScreen *page)
    {
        if (!QTest::qWaitFor([page] { return page->browser()->progress() == 100; }, 30000) || !paymentWindow())
            return nullptr;
        return paymentWindow()->findChild<QWebEngineView *>();
    }

    static QString pageText(QWebEngineView *view, const char *script)
    {
        QString text;
        bool done = false;
        view->page()->runJavaScript(QString::fromLatin1(script), [&](const QVariant &value) {
            text = value.toString();
            done = true;
        });
        return QTest::qWaitFor([&done] { return done; }, 10000) ? text : QStringLiteral("(no answer)");
    }

    static void press(QWebEngineView *view, const char *button)
    {
        view->page()->runJavaScript(QStringLiteral("document.getElementById('%1').click();").arg(QLatin1String(button)));
    }

    // The orders tab of a fresh dashboard on its "ongoing" list, every page of it.
    OrderScreen *ongoingOrders()
    {
        if (!m_sample.openDashboard(DashBoardArgs{true}))
            return nullptr;
        auto *dashboard = m_sample.top<DashBoardScreen>();
        dashboard->setPage(3);
        auto *orders = qobject_cast<OrderScreen *>(dashboard->tabScreen(3));
        if (!orders || !QTest::qWaitFor([orders] { return orders->state() == OrderScreen::State::list; }, 10000))
            return nullptr;
        return orders;
    }

    static std::map<qint64, Money> listed(const OrderScreen *orders)
    {
        std::map<qint64, Money> shown;
        for (const OrderWidget *card : orders->cards())
            shown[card->order().id.value_or(0)] = card->order().order_amount;
        return shown;
    }

    // An order's page, loaded.
    OrderDetailsScreen *orderPage(qint64 id)
    {
        nav()->pushNamed(OrderRoutes::orderDetails, OrderDetailsArgs{id, false, std::nullopt, false});
        auto *page = m_sample.top<OrderDetailsScreen>();
        const bool shown = page && QTest::qWaitFor([page] { return page->state() == OrderDetailsScreen::State::shown; },
                                                   10000);
        return shown ? page : nullptr;
    }

    static bool signIn(const QString &phone, const QString &password)
    {
        return QCoro::waitFor(run<SignInController>()->login(phone, password)).isSuccess;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(m_sample.start(SampleShopFixture::english()), qPrintable(m_sample.error()));
        InAppPaymentBrowser::setExitDelay(std::chrono::milliseconds(0));
    }

    void init()
    {
        QVERIFY(m_sample.openWindow(QSize(800, 900)));
        QVERIFY(m_sample.openDashboard(DashBoardArgs{true}));
    }

    void cleanup()
    {
        // Every request of the road answered, none with a failure of the shop's own.
        QVERIFY2(m_sample.backend().serverErrors().isEmpty(),
                 qPrintable(m_sample.backend().serverErrors().join(QLatin1Char('\n'))));
        QVERIFY(m_sample.backend().isRunning());
        m_sample.closeWindow();
    }

    // A guest buys the instant camera with "create an account" ticked; the account then
    // signs in with the address's phone and the password, and its orders hold the order
    // with the total the checkout showed.
    void aGuestOrdersWithAnAccountAndFindsTheOrder()
    {
        const QString phone = QStringLiteral("+9647705550177");
        const QString password = QStringLiteral("camera-lover-7");
        sl.get<AuthServiceInterface>()->saveGuestId(QStringLiteral("7177"));
        QVERIFY(addFromItsPage(kCamera));
        AddressModel address;
        address.guest_id = run<AuthController>()->getGuestToken();
        address.contact_person_name = QStringLiteral("Rana Saleh");
        address.address_type = QStringLiteral("home");
        address.address = QStringLiteral("Street 9, Adhamiya");
        address.city = QStringLiteral("Baghdad");
        address.zip = QStringLiteral("10001");
        address.phone = phone;
        address.country = QStringLiteral("Iraq");
        address.latitude = QStringLiteral("33.36");
        address.longitude = QStringLiteral("44.36");
        QVERIFY(QCoro::waitFor(run<AddressController>()->addAddress(address)).isOk());
        chooseStandardDelivery();

        CartScreen *cart = openCart();
        QVERIFY(cart);
        CheckoutScreen *page = checkoutFromCart(cart);
        QVERIFY(page);
        CreateAccountWidget *account = page->shippingDetails()->createAccount();
        QVERIFY(account && !account->isHidden());
        account->box()->click();
        account->passwordField()->lineEdit()->insert(password);
        account->confirmField()->lineEdit()->insert(password);
        QVERIFY(choosePayment(page, [](PaymentMethodBottomSheetWidget *sheet) { sheet->codButton()->click(); }));
        const Money shown = page->totalPayable();
        const std::set<qint64> before = storedIds();
        QTest::mouseClick(page->proceedButton(), Qt::LeftButton);
        QVERIFY(outcomeShows(QStringLiteral("order_placed_Account_Created")));
        const std::map<qint64, Money> placed = placedSince(before);
        QCOMPARE(placed.size(), size_t(1));
        QCOMPARE(placed.begin()->second, shown.rounded(2));
        closeResult();

        // The account signs in and finds its order, numbered, with that total.
        QVERIFY(signIn(phone, password));
        OrderScreen *orders = ongoingOrders();
        QVERIFY(orders);
        const std::map<qint64, Money> mine = listed(orders);
        QVERIFY2(mine.count(placed.begin()->first), qPrintable(QString::number(placed.begin()->first)));
        QCOMPARE(mine.at(placed.begin()->first), shown.rounded(2));
        QVERIFY(!orders->cards().isEmpty());
        run<AuthController>()->clearSharedData();
    }

    // The headphones' one amount: their page and sheet, the cart's line, the checkout's
    // total, the gateway's page and the order's page; then paid there.
    void theHeadphonesCostTheSameOnEveryScreen()
    {
        if (!EmbeddedWebViews::factory())
            QSKIP("no web engine here");
        QVERIFY(signIn(kCustomer, kPassword));
        QVERIFY(emptyTheCart());

        // The page: the clearance sale's 10 % of 89.99, for the black pair.
        ProductDetailsScreen *product = nullptr;
        CartBottomSheetWidget *sheet = productSheet(kHeadphones, &product);
        QVERIFY(sheet);
        const Money unit = 89.99_money - Money(89.99_money).percent(10_money);
        QVERIFY2(product->titleWidget()->priceLabel()->text().startsWith(PriceConverter::convertPrice(unit)),
                 qPrintable(product->titleWidget()->priceLabel()->text()));
        // The sheet: the colours' range, and the black pair's total.
        QVERIFY2(sheet->priceLabel()->text().startsWith(PriceConverter::convertPrice(unit)),
                 qPrintable(sheet->priceLabel()->text()));
        QCOMPARE(sheet->values().discountedUnitPrice, unit);
        QCOMPARE(sheet->totalLabel()->text(), PriceConverter::convertPrice(unit));
        QCOMPARE(sheet->discountBadge()->text(), PriceConverter::percentageCalculation(10_money, QStringLiteral("percentage")));
        sheet->addToCartButton()->click();
        QTRY_VERIFY(!nav()->hasOverlay());
        QTRY_VERIFY(!run<CartController>()->isLoading);
        nav()->pushNamedAndRemoveUntil(DashboardRoutes::dashboard, DashBoardArgs{true});
        chooseStandardDelivery();

        // The cart's line.
        CartScreen *cart = openCart();
        QVERIFY(cart);
        QCOMPARE(cart->lineTiles().size(), 1);
        QVERIFY2(textsIn(cart->lineTiles().first()->priceRow()).contains(PriceConverter::convertPrice(unit)),
                 qPrintable(textsIn(cart->lineTiles().first()->priceRow()).join(QLatin1Char('|'))));

        // The checkout's total: the line, its own shipping (2.5) and the standard
        // delivery (5); the shop's free delivery starts at 100.
        CheckoutScreen *page = checkoutFromCart(cart);
        QVERIFY(page);
        const Money shown = page->totalPayable();
        QCOMPARE(shown, unit + 2.5_money + 5_money);
        QVERIFY(choosePayment(page, [](PaymentMethodBottomSheetWidget *sheet) {
            sheet->gatewayRows().first()->choose();
        }));
        const std::set<qint64> before = storedIds();
        QTest::mouseClick(page->proceedButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<DigitalPaymentScreen *>(nav()->topPage()), 10000);
        auto *paying = qobject_cast<DigitalPaymentScreen *>(nav()->topPage());
        QWebEngineView *view = gatewayView(paying);
        QVERIFY(view);
        // The gateway asks for the same amount.
        QCOMPARE(pageText(view, "document.getElementById('amount').textContent"),
                 TextDirection::withoutIsolates(PriceConverter::convertPrice(shown)));
        press(view, "pay");
        QVERIFY(outcomeShows(QStringLiteral("order_placed")));
        const std::map<qint64, Money> placed = placedSince(before);
        QCOMPARE(placed.size(), size_t(1));
        QCOMPARE(placed.begin()->second, shown.rounded(2));
        m_placed.insert(placed.begin(), placed.end());
        closeResult();

        // The order's page adds up to it, and its line shows the page's discount.
        OrderDetailsScreen *order = orderPage(placed.begin()->first);
        QVERIFY(order);
        QCOMPARE(order->amountSection()->row(QStringLiteral("total_payable"))->amountLabel()->text(),
                 PriceConverter::convertPrice(shown));
        const QList<OrderDetailsWidget *> lines = order->findChildren<OrderDetailsWidget *>();
        QCOMPARE(lines.size(), 1);
        QVERIFY(lines.first()->discountTag());
        QVERIFY2(lines.first()->discountTag()->text().contains(
                     PriceConverter::percentageCalculation(10_money, QStringLiteral("percentage"))),
                 qPrintable(lines.first()->discountTag()->text()));
        QCOMPARE(lines.first()->line().discount, Money(89.99_money).percent(10_money));
        run<AuthController>()->clearSharedData();
    }

    // The sample customer pays by cash (once with the shop's coupon), by the wallet, by
    // a bank transfer, and declines at the gateway; each order placed costs what the
    // checkout showed.
    void theCustomerPaysEachWay_data()
    {
        QTest::addColumn<qint64>("product");
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("coupon");
        QTest::addColumn<QString>("outcome");
        // The total payable: the instant camera at its page's 124, Nadir's free delivery
        // (from 100) taking its shipping; the speaker 79 and the shop's standard delivery
        // 5, with QORVEL10 less 7.9; the watch 75, its own shipping 5 and the standard
        // delivery 5; the action camera 189, its shipping free.
        QTest::addColumn<QString>("total");
        QTest::newRow("cash, the instant camera") << kCamera.id << QStringLiteral("cash") << QString()
                                                  << QStringLiteral("order_placed") << QStringLiteral("124");
        QTest::newRow("cash with QORVEL10, the speaker") << kSpeaker.id << QStringLiteral("cash")
                                                         << QStringLiteral("QORVEL10") << QStringLiteral("order_placed")
                                                         << QStringLiteral("76.1");
        QTest::newRow("wallet, the speaker") << kSpeaker.id << QStringLiteral("wallet") << QString()
                                             << QStringLiteral("order_placed") << QStringLiteral("84");
        QTest::newRow("bank transfer, the watch") << kWatch.id << QStringLiteral("offline") << QString()
                                                  << QStringLiteral("order_placed") << QStringLiteral("85");
        QTest::newRow("declined, the action camera") << kActionCamera.id << QStringLiteral("declined") << QString()
                                                     << QStringLiteral("payment_failed") << QStringLiteral("189");
    }

    void theCustomerPaysEachWay()
    {
        QFETCH(qint64, product);
        QFETCH(QString, way);
        QFETCH(QString, coupon);
        QFETCH(QString, outcome);
        QFETCH(QString, total);
        const bool gateway = way == QLatin1String("declined");
        if (gateway && !EmbeddedWebViews::factory())
            QSKIP("no web engine here");
        QVERIFY(signIn(kCustomer, kPassword));
        // The wallet's dialog weighs the balance the profile holds.
        QVERIFY(QCoro::waitFor(run<ProfileController>()->getUserInfo()) != ProfileController::noCustomerId);
        QVERIFY(emptyTheCart());
        QVERIFY(addByApi(product));
        chooseStandardDelivery();
        CartScreen *cart = openCart();
        QVERIFY(cart);
        CheckoutScreen *page = checkoutFromCart(cart);
        QVERIFY(page);
        if (!coupon.isEmpty()) {
            qobject_cast<CouponApplyWidget *>(page->couponRow())->openSheet();
            auto *sheet = qobject_cast<CouponBottomSheetWidget *>(nav()->topOverlay());
            QVERIFY(sheet);
            sheet->codeField()->lineEdit()->insert(coupon);
            sheet->applyButton()->click();
            QTRY_VERIFY(qobject_cast<CouponApplyWidget *>(page->couponRow())->showsCoupon());
        }
        const Money shown = page->totalPayable();
        QCOMPARE(shown.exactText(), total);
        // The bank's questions come with the shop's offline methods, which the page loads.
        QTRY_VERIFY(run<CheckoutController>()->offlinePaymentModel());
        QVERIFY(choosePayment(page, [&way](PaymentMethodBottomSheetWidget *sheet) {
            if (way == QLatin1String("cash"))
                sheet->codButton()->click();
            else if (way == QLatin1String("wallet"))
                sheet->walletButton()->click();
            else if (way == QLatin1String("offline"))
                sheet->offlineTick()->click();
            else
                sheet->gatewayRows().first()->choose();
        }));
        const std::set<qint64> before = storedIds();
        const Money balance = run<ProfileController>()->balance.value_or(Money());
        QTest::mouseClick(page->proceedButton(), Qt::LeftButton);
        if (way == QLatin1String("wallet")) {
            QTRY_VERIFY(page->walletDialog());
            page->walletDialog()->submitButton()->click();
        } else if (way == QLatin1String("offline")) {
            QTRY_VERIFY(qobject_cast<OfflinePaymentScreen *>(nav()->topPage()));
            auto *offline = qobject_cast<OfflinePaymentScreen *>(nav()->topPage());
            QVERIFY(!offline->answerFields().isEmpty());
            offline->answerFields()[0]->lineEdit()->insert(QStringLiteral("TX-77120"));
            offline->proceedButton()->click();
        } else if (gateway) {
            QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<DigitalPaymentScreen *>(nav()->topPage()), 10000);
            QWebEngineView *view = gatewayView(qobject_cast<DigitalPaymentScreen *>(nav()->topPage()));
            QVERIFY(view);
            QCOMPARE(pageText(view, "document.getElementById('amount').textContent"),
                 TextDirection::withoutIsolates(PriceConverter::convertPrice(shown)));
            press(view, "decline");
        }
        QVERIFY(outcomeShows(outcome));
        const std::map<qint64, Money> placed = placedSince(before);
        if (gateway) {
            // Declined: nothing ordered, the line still in the cart.
            QVERIFY(placed.empty());
            QVERIFY(QCoro::waitFor(run<CartController>()->getCartData()).isOk());
            QCOMPARE(run<CartController>()->cartList.size(), size_t(1));
        } else {
            QCOMPARE(placed.size(), size_t(1));
            QCOMPARE(placed.begin()->second, shown.rounded(2));
            m_placed.insert(placed.begin(), placed.end());
        }
        if (way == QLatin1String("wallet")) {
            QVERIFY(QCoro::waitFor(run<ProfileController>()->getUserInfo()) != ProfileController::noCustomerId);
            QCOMPARE(run<ProfileController>()->balance, std::optional<Money>(balance - shown.rounded(2)));
            // The wallet's history says so: the order's payment, the balance after it.
            QCoro::waitFor(run<WalletController>()->getTransactionList(1, QStringLiteral("all"), true));
            QVERIFY(run<WalletController>()->transactionModel && run<WalletController>()->transactionModel->wallet_transactio_list);
            const WalletTransactioList &newest = run<WalletController>()->transactionModel->wallet_transactio_list->front();
            QCOMPARE(newest.transaction_type, std::optional<QString>(QStringLiteral("order_place")));
            QCOMPARE(newest.debit, shown.rounded(2));
            QCOMPARE(newest.balance, balance - shown.rounded(2));
        }
        closeResult();
        run<AuthController>()->clearSharedData();
    }

    // Every order of the road is on the customer's list with the total the checkout
    // showed, and its page adds up to it.
    void theCustomerFindsEveryOrder()
    {
        QVERIFY(m_placed.size() >= 3);
        QVERIFY(signIn(kCustomer, kPassword));
        OrderScreen *orders = ongoingOrders();
        QVERIFY(orders);
        const std::map<qint64, Money> shown = listed(orders);
        for (const auto &[id, total] : m_placed) {
            QVERIFY2(shown.count(id), qPrintable(QString::number(id)));
            QCOMPARE(shown.at(id), total);
            OrderDetailsScreen *page = orderPage(id);
            QVERIFY(page);
            QCOMPARE(page->amountSection()->summary().totalPayable.rounded(2), total);
            nav()->pop();
        }
        run<AuthController>()->clearSharedData();
    }

    // A top-up of 100 meets the offers of 10 on 100 and of 10 %: the wallet gets 110,
    // the bonus on the entry's own line.
    void aTopUpEarnsTheOffersBonus()
    {
        if (!EmbeddedWebViews::factory())
            QSKIP("no web engine here");
        QVERIFY(signIn(kCustomer, kPassword));
        QVERIFY(QCoro::waitFor(run<ProfileController>()->getUserInfo()) != ProfileController::noCustomerId);
        const Money balance = run<ProfileController>()->balance.value_or(Money());
        // The wallet's "+", 100 typed in its dialog, the first gateway.
        nav()->pushNamed(WalletRoutes::wallet, WalletArgs{true});
        auto *wallet = m_sample.top<WalletScreen>();
        QVERIFY(wallet);
        QTRY_VERIFY(wallet->card() && wallet->card()->addButton());
        QTest::mouseClick(wallet->card()->addButton(), Qt::LeftButton);
        auto *dialog = qobject_cast<AddFundDialogueWidget *>(nav()->topOverlay());
        QVERIFY(dialog);
        QTest::keyClicks(dialog->amountField(), QStringLiteral("100"));
        QTest::mouseClick(dialog->addFundButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(m_sample.top<AddFundToWalletScreen>(), 10000);
        auto *page = m_sample.top<AddFundToWalletScreen>();
        QVERIFY(QTest::qWaitFor([page] { return page->browser()->progress() == 100; }, 30000));
        QVERIFY(paymentWindow());
        QWebEngineView *view = paymentWindow()->findChild<QWebEngineView *>();
        QCOMPARE(pageText(view, "document.getElementById('amount').textContent"),
                 TextDirection::withoutIsolates(PriceConverter::convertPrice(100_money)));
        press(view, "pay");
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<OrderPlaceDialogWidget *>(nav()->topOverlay()), 30000);
        QCOMPARE(qobject_cast<OrderPlaceDialogWidget *>(nav()->topOverlay())->title(), getTranslated("fund_added_into_wallet"));
        QCoro::waitFor(run<WalletController>()->getTransactionList(1, QStringLiteral("all"), true));
        QVERIFY(run<WalletController>()->transactionModel && run<WalletController>()->transactionModel->wallet_transactio_list);
        const WalletTransactioList &newest = run<WalletController>()->transactionModel->wallet_transactio_list->front();
        QCOMPARE(newest.transaction_type, std::optional<QString>(QStringLiteral("add_fund")));
        QCOMPARE(newest.credit, 100_money);
        QCOMPARE(newest.admin_bonus, 10_money);
        QVERIFY(QCoro::waitFor(run<ProfileController>()->getUserInfo()) != ProfileController::noCustomerId);
        QCOMPARE(run<ProfileController>()->balance, std::optional<Money>(balance + 110_money));
        closeResult();
        run<AuthController>()->clearSharedData();
    }
};

QORVEL_TEST_MAIN_AFTER(PurchaseRoadSampleTest, prepareEngine)
#include "tst_purchase_road_sample.moc"
