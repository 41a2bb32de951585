// The checkout's smaller views offscreen: the payment sheet (what it offers under which
// settings, each tap's choice, the instalment offer asked with the applied code) and the
// payment card; the coupon row, sheet and ticket card; the coupon list page.
#include "app_context.h"
#include "common/basewidget/custom_app_bar_widget.h"
#include "common/basewidget/custom_asset_image_widget.h"
#include "common/basewidget/custom_image_widget.h"
#include "common/basewidget/custom_button_widget.h"
#include "common/basewidget/custom_textfield_widget.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/no_internet_screen_widget.h"
#include "common/basewidget/not_logged_in_widget.h"
#include "common/basewidget/tick_box.h"
#include "common/basewidget/widget_style.h"
#include "data/datasource/remote/dio/dio_client.h"
#include "data/local/settings_store.h"
#include "features/checkout/controllers/checkout_controller.h"
#include "features/checkout/widgets/choose_payment_widget.h"
#include "features/checkout/widgets/custom_check_box_widget.h"
#include "features/checkout/widgets/payment_method_bottom_sheet_widget.h"
#include "features/coupon/controllers/coupon_controller.h"
#include "features/coupon/coupon_routes.h"
#include "features/coupon/screens/coupon_list_screen.h"
#include "features/coupon/widgets/coupon_apply_widget.h"
#include "features/coupon/widgets/coupon_bottom_sheet_widget.h"
#include "features/coupon/widgets/coupon_item_widget.h"
#include "features/installment/controllers/installment_controller.h"
#include "common/shimmer/order_shimmer_widget.h"
#include "common/shipping/shipping_method_row.h"
#include "features/splash/controllers/splash_controller.h"
#include "helper/date_converter.h"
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

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QCoro/QCoroTask>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QToolButton>

// Lets a Json value travel inside a QVariant, so the test tables below can have Json columns for
// addColumn and QFETCH.
Q_DECLARE_METATYPE(Json)

namespace {

// Each path is used both to register the fake answer and to count the requests sent to it, so a
// shared constant keeps the two from drifting apart.
const QString kPreview = QStringLiteral("/api/v1/customer/installments/preview");
const QString kApply = QStringLiteral("/api/v1/coupon/apply");
const QString kCouponList = QStringLiteral("/api/v1/coupon/list");
const QString kOfflineList = QStringLiteral("/api/v1/customer/order/offline-payment-method-list");

// Builds a coupon as the backend would send it. A null code, expiry or seller leaves its key out,
// but a null sellerId stays in the object as a JSON null. The minimum purchase is fixed at 50,
// which couponCards expects in the card's minimum line.
Json coupon(const char *type, Json code, const char *discountType, Json discount, Json sellerId,
            Json seller = nullptr, Json expiry = "2026-03-05")
{
    Json json{{"id", 1},        {"coupon_type", type},       {"seller_id", sellerId},
              {"discount", discount}, {"min_purchase", 50}, {"discount_type", discountType}};
    if (!code.is_null())
        json["code"] = code;
    if (!expiry.is_null())
        json["plain_expire_date"] = expiry;
    if (!seller.is_null())
        json["seller"] = seller;
    return json;
}

// A coupon that cannot be read becomes a default one, so a mistake in the JSON shows up later as a
// wrong text and not as a failure here. couponCards reads its record itself to have that checked.
Coupons couponOf(const Json &json)
{
    const std::optional<Coupons> read = readRecord<Coupons>(JsonValue(json));
    return read.value_or(Coupons());
}

// A coupon's seller as the backend writes it (the record checks these keys).
Json sellerJson(Json shop)
{
    Json seller{{"id", 4},
                {"pos_status", 0},
                {"minimum_order_amount", 0},
                {"free_delivery_status", 0},
                {"free_delivery_over_amount", 0}};
    // With a null shop the seller object stays but has no "shop" key, which is the case of the
    // seller without a shop name in couponCards.
    if (!shop.is_null())
        seller["shop"] = shop;
    return seller;
}

// Marks an answer to be kept back by the backend until releaseHeld(), so a test can look at a page
// while its request is still open.
FakeResponse held(FakeResponse response)
{
    response.held = true;
    return response;
}

} // namespace

// Runs the checkout and coupon widgets against a fake backend that is started once for the class.
// Each test gets a new navigator, a signed-in user and the config fixture from init(), then
// prepares answers and controller state, opens a view through the navigator, and checks the
// widget, the controllers and the requests sent. Guest state, config changes and special answers
// must be in place before the view is opened, since the views read them or send their requests as
// they open.
class TestCheckoutViews : public QObject
{
    Q_OBJECT

    FakeBackend m_backend;
    // Made in init() and deleted in cleanup(), so it is null between tests.
    Navigator *m_nav = nullptr;
    // Counts requests on the client's side, so a test can compare the count straight after a
    // click. The backend's own count rises only when the request arrives and has to be awaited
    // with QTRY_COMPARE.
    std::shared_ptr<SentRequests> m_sent;

    // These accessors look the controller up on each call and keep no pointer, so nothing is
    // carried over from one test to the next.
    CheckoutController *checkout() const { return runController<CheckoutController>(); }
    CouponController *coupons() const { return runController<CouponController>(); }
    InstallmentController *installments() const { return runController<InstallmentController>(); }
    SplashController *splash() const { return runController<SplashController>(); }

    // Being signed in means having a token stored under this key; signOut() removes the key.
    // init() signs in, so a guest test calls signOut() before it opens its view.
    void signIn() const
    {
        sl.get<SettingsStore>()->setString(QString::fromLatin1(AppConstants::userLoginToken), QStringLiteral("tok-1"));
    }
    void signOut() const { sl.get<SettingsStore>()->remove(QString::fromLatin1(AppConstants::userLoginToken)); }

    // Starts from the config fixture on each call, so changes from earlier calls do not add up. In
    // changes, a null removes the key and any other value replaces the whole entry:
    // {"wallet_status", 0} turns the wallet off, while {"wallet_status", nullptr} makes the key
    // missing.
    void setConfig(const Json &changes = Json::object())
    {
        Json json = FakeBackend::fixtureJson(QStringLiteral("api/v1/config.json"));
        for (const auto &[key, value] : changes.items()) {
            if (value.is_null())
                json.erase(key);
            else
                json[key] = value;
        }
        splash()->configModel = readRecord<ConfigModel>(JsonValue(json));
        QVERIFY(splash()->configModel);
        // The model is assigned directly, so the listeners have to be told by hand.
        splash()->notifyListeners();
    }
    // Registers the answer and then blocks until the controller's task has finished, so the
    // methods are loaded before a sheet is opened.
    void loadOffline(const Json &methods)
    {
        m_backend.onJson("GET", kOfflineList, Json{{"offline_methods", methods}});
        QCoro::waitFor(checkout()->getOfflinePaymentList());
    }
    // Returns the sheet as the navigator's top overlay, or null if something else is on top.
    PaymentMethodBottomSheetWidget *openSheet(bool onlyDigitalGroup = false)
    {
        m_nav->showBottomSheet(new PaymentMethodBottomSheetWidget(onlyDigitalGroup));
        return qobject_cast<PaymentMethodBottomSheetWidget *>(m_nav->topOverlay());
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The backend is started first because the program is then started against it.
        QVERIFY(m_backend.start());
        QString error;
        QVERIFY2(ScreenTestProgram::start(m_backend, &error), qPrintable(error));
    }

    void init()
    {
        m_nav = ScreenTestProgram::freshNavigator(m_backend);
        m_nav->resize(800, 900);
        m_nav->show();
        // A plain page under the name of the checkout screen, so that sheets open above a page as
        // they do in the app.
        m_nav->push(new QWidget, QStringLiteral("CheckoutScreen"));
        // Attached anew for each test, since the tests compare exact counts such as 0 or 1.
        m_sent = SentRequests::attachTo(sl.get<DioClient>()->transport());
        signIn();
        setConfig();
        // A signed-in user's sheet asks for the instalment offer as it opens, so there has to be
        // an answer even in tests that do not care about it. Tests that want an offer call
        // removeHandlers() first and register their own.
        m_backend.onJson("GET", kPreview, Json{{"available", false}});
    }

    void cleanup()
    {
        // Waits for open requests before the navigator goes, so that a late answer does not arrive
        // in the next test.
        QTRY_COMPARE(m_sent->inFlight(), 0);
        delete m_nav;
        m_nav = nullptr;
        // The key is cleared right after the navigator is deleted, so it does not go on referring
        // to it.
        navigatorKey.reset();
        // The token lives in the settings store, not in the navigator, so it has to be removed
        // separately.
        signOut();
    }

    // ---- the payment sheet ----

    void whatTheSheetOffers_data()
    {
        QTest::addColumn<Json>("config");
        QTest::addColumn<bool>("guest");
        QTest::addColumn<bool>("onlyDigitalGroup");
        QTest::addColumn<bool>("offlineMethods");
        QTest::addColumn<bool>("available");
        QTest::addColumn<QString>("shown"); // c: cash, w: wallet, g: gateways, o: offline box
        // Turns each way to pay off: false, 0 and an empty list are written as values, while the
        // null for offline_payment makes setConfig() remove the key.
        const Json none{{"cash_on_delivery", false},
                        {"wallet_status", 0},
                        {"digital_payment", false},
                        {"payment_methods", Json::array()},
                        {"offline_payment", nullptr}};
        Json cashOnly = none;
        cashOnly["cash_on_delivery"] = true;
        Json gatewaysOff = none;
        gatewaysOff.erase("payment_methods");
        // The nulls remove the keys altogether, to check that a missing setting counts as off.
        // payment_methods stays as an empty list.
        Json noKeys{{"cash_on_delivery", nullptr}, {"wallet_status", nullptr}, {"digital_payment", nullptr},
                    {"payment_methods", Json::array()}, {"offline_payment", nullptr}};
        QTest::newRow("everything") << Json::object() << false << false << true << true << "cwgo";
        QTest::newRow("a guest has no wallet") << Json::object() << true << false << true << true << "cgo";
        // The digital group hides cash in the sheet, but cash still counts for availability, so
        // the sheet shows its methods view with no section in it and not the "no method" message.
        QTest::newRow("cash with a digital group: nothing, yet available")
            << cashOnly << false << true << false << true << "";
        // Turning digital payment off takes away the offline box as well as the gateways, even
        // though an offline method is loaded: only "cw" is left.
        QTest::newRow("gateways with digital payment off")
            << Json{{"digital_payment", false}} << false << false << true << true << "cw";
        // The config allows offline payment, but the box also needs at least one loaded method.
        QTest::newRow("offline with no method loaded") << Json::object() << false << false << false << true << "cwg";
        QTest::newRow("nothing at all") << none << false << false << false << false << "";
        QTest::newRow("missing keys read off") << noKeys << false << false << false << false << "";
        // The fixture's gateway list is left in place here. The list alone makes the sheet count
        // as available, though digital_payment is off and no section is shown.
        QTest::newRow("gateways alone, digital off")
            << Json{{"cash_on_delivery", false}, {"wallet_status", 0}, {"digital_payment", false}, {"offline_payment", nullptr}}
            << false << false << false << true << "";
    }

    void whatTheSheetOffers()
    {
        QFETCH(Json, config);
        QFETCH(bool, guest);
        QFETCH(bool, onlyDigitalGroup);
        QFETCH(bool, offlineMethods);
        QFETCH(bool, available);
        QFETCH(QString, shown);
        // The sign-out, the config and the offline methods all come before openSheet(), so the
        // sheet is built from the row's state.
        if (guest)
            signOut();
        setConfig(config);
        if (offlineMethods)
            loadOffline(Json::array({Json{{"id", 1}, {"method_name", "Bank transfer"}}}));
        PaymentMethodBottomSheetWidget *sheet = openSheet(onlyDigitalGroup);
        QVERIFY(sheet);
        QCOMPARE(sheet->isPaymentMethodsAvailable(), available);
        QCOMPARE(sheet->showsMethods(), available);
        QCOMPARE(sheet->noMethodView()->messageKey(), QStringLiteral("no_payment_method_available_right_now"));
        // Collects one letter for each section that is not hidden, in the fixed order c, w, g, o.
        // A guest with the full config gives "cgo". isHidden() reads the section's own state and
        // does not depend on whether its parents are on screen.
        QString parts;
        if (!sheet->codButton()->isHidden())
            parts += 'c';
        if (!sheet->walletButton()->isHidden())
            parts += 'w';
        if (!sheet->gatewaySection()->isHidden())
            parts += 'g';
        if (!sheet->offlineBox()->isHidden())
            parts += 'o';
        // The letters are compared with the row only when a method is available. Otherwise the
        // message view takes the place of the sections, and parts is compared with itself.
        QCOMPARE(parts, available ? shown : parts);
        // The rows that change payment_methods empty it, so a shown gateway section has the
        // fixture's three gateways. Adding one to the fixture means changing this number.
        if (!sheet->gatewaySection()->isHidden())
            QCOMPARE(sheet->gatewayRows().size(), 3);
        QCOMPARE(sheet->titleLabel()->text(), getTranslated("choose_payment_method"));
        // "save" only closes.
        QPointer<PaymentMethodBottomSheetWidget> alive(sheet);
        sheet->saveButton()->click();
        // The pointer turns null when the sheet is destroyed, which may happen only after the
        // click has returned, hence the wait.
        QTRY_VERIFY(!alive);
    }

    void tapsChooseOneWay()
    {
        // Two methods, so that picking the second chip can be told apart from the first one that
        // the tick selects by itself.
        loadOffline(Json::array({Json{{"id", 1}, {"method_name", "Bank transfer"}},
                                 Json{{"id", 2}, {"method_name", "Transfer office"}}}));
        PaymentMethodBottomSheetWidget *sheet = openSheet();
        // Cash twice: nothing chosen.
        sheet->codButton()->click();
        QVERIFY(checkout()->codChecked());
        QCOMPARE(sheet->codButton()->backgroundColor(), WidgetStyle::primary(sheet));
        // This also leaves cash off, so that the next click turns it on again before a gateway is
        // chosen.
        sheet->codButton()->click();
        QVERIFY(!checkout()->codChecked());
        // A gateway after cash clears cash, and the reverse.
        sheet->codButton()->click();
        // Rows count from 0 and the controller keeps the same index, so choosing row 1 gives
        // paymentMethodIndex() 1.
        sheet->gatewayRows().at(1)->choose();
        QVERIFY(!checkout()->codChecked());
        QCOMPARE(checkout()->paymentMethodIndex(), 1);
        sheet->codButton()->click();
        // -1 means that no gateway is chosen.
        QCOMPARE(checkout()->paymentMethodIndex(), -1);
        // Offline: the first method at once, and its chips; unticked, no chips.
        QVERIFY(sheet->offlineChipStrip()->isHidden());
        sheet->offlineTick()->click();
        QVERIFY(checkout()->offlineChecked());
        QCOMPARE(checkout()->offlineMethodSelectedIndex(), 0);
        QVERIFY(!sheet->offlineChipStrip()->isHidden());
        QCOMPARE(sheet->offlineChips().size(), 2);
        QCOMPARE(sheet->offlineChips().at(1)->text(), QStringLiteral("Transfer office"));
        // A chip changes only which method is selected; the offline choice itself stays ticked.
        sheet->offlineChips().at(1)->click();
        QCOMPARE(checkout()->offlineMethodSelectedIndex(), 1);
        QVERIFY(checkout()->offlineChecked());
        sheet->offlineTick()->click();
        QVERIFY(!checkout()->offlineChecked());
        QVERIFY(sheet->offlineChipStrip()->isHidden());
        // The wallet.
        sheet->walletButton()->click();
        QVERIFY(checkout()->walletChecked());
    }

    void theOfferIsAskedWithTheAppliedCode_data()
    {
        // The test sets the same code for both rows, so only the discount decides. With 10 the
        // code is sent; with 0 the coupon is not taken as applied and coupon_code reads back
        // empty.
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QString>("code");
        QTest::newRow("applied") << "10" << "QORVEL10";
        QTest::newRow("zero discount") << "0" << "";
    }

    void theOfferIsAskedWithTheAppliedCode()
    {
        QFETCH(QString, discount);
        QFETCH(QString, code);
        // Drops the "not available" answer from init() before the sheet opens, because the sheet
        // asks only once here and must get the offer below.
        m_backend.removeHandlers();
        m_backend.onJson("GET", kPreview,
                         Json{{"available", true}, {"months", 6}, {"monthly_amount", 30}, {"percentage", "12.5"}});
        coupons()->couponCode = QStringLiteral("QORVEL10");
        coupons()->discount = Money::fromText(discount).value();
        PaymentMethodBottomSheetWidget *sheet = openSheet();
        // Checked before the answer can have been handled: the tile has to stay hidden until an
        // offer is known.
        QVERIFY(sheet->installmentTile()->isHidden());
        QTRY_COMPARE(m_backend.countTo(kPreview), 1);
        QCOMPARE(m_backend.requestsTo(kPreview).constFirst().queryValue(QStringLiteral("coupon_code")), code);
        QTRY_VERIFY(!sheet->installmentTile()->isHidden());
        // With 30 a month for 6 months the line is the price of 30, then "monthly", " - 6 " and
        // "months" in the shown language. The percentage does not appear in it.
        QCOMPARE(sheet->installmentLine()->text(), PriceConverter::convertPrice(Money(30)) + " " + getTranslated("monthly")
                                                       + " - 6 " + getTranslated("months"));
        QTest::mouseClick(sheet->installmentTile(), Qt::LeftButton);
        QVERIFY(checkout()->installmentChecked());
    }

    // A currency chosen with these views open writes their amounts again, those inside
    // sentences whole.
    void aCurrencyChoiceRewritesTheViews_data()
    {
        QTest::addColumn<QString>("view");
        QTest::newRow("the payment sheet's instalment offer") << "sheet";
        QTest::newRow("an amount coupon") << "coupon";
        QTest::newRow("a shipping method") << "shipping";
    }

    void aCurrencyChoiceRewritesTheViews()
    {
        QFETCH(QString, view);
        // The test starts in dollars so that the first texts carry the "$" that must be gone after
        // the change.
        ShownCurrencyScope dollars;
        QVERIFY(dollars.isChosen());
        QWidget *shown = nullptr;
        // Reads the amounts of the view under test. It stays empty for views that write them in
        // labels, and labelTexts() is then used.
        std::function<QStringList()> texts;
        if (view == QLatin1String("sheet")) {
            m_backend.removeHandlers();
            m_backend.onJson("GET", kPreview,
                             Json{{"available", true}, {"months", 6}, {"monthly_amount", 30}, {"percentage", "12.5"}});
            PaymentMethodBottomSheetWidget *sheet = openSheet();
            // The offer's amount is written only once the answer is in, so the first snapshot has
            // to wait for the tile.
            QTRY_VERIFY(!sheet->installmentTile()->isHidden());
            shown = sheet;
        } else if (view == QLatin1String("coupon")) {
            shown = new CouponItemWidget(couponOf(coupon("first_order", "A5", "amount", 5, 3)), false);
            m_nav->push(shown);
        } else {
            const std::optional<ShippingMethodModel> method = readRecord<ShippingMethodModel>(
                JsonValue(Json{{"id", 1}, {"title", "Express"}, {"cost", "9.75"}, {"duration", "2-3"}}));
            QVERIFY(method);
            auto *row = new ShippingMethodRow(*method);
            m_nav->push(row);
            shown = row;
            // It paints its cost itself.
            texts = [row] { return QStringList{row->costText()}; };
        }
        if (!texts)
            texts = [shown] { return labelTexts(shown); };
        // Both snapshots are taken before the currency changes: one of the texts the widgets hold,
        // one of what is really painted.
        const QStringList inDollars = texts();
        const QStringList paintedInDollars = paintedTexts(shown);
        // Without an amount among the texts, the comparisons below would hold even if the view
        // never reacted to the currency.
        QVERIFY2(!amountTexts(inDollars).isEmpty(), qPrintable(inDollars.join(QLatin1Char('|'))));

        QVERIFY(chooseCurrency(QStringLiteral("IQD")));
        QCOMPARE(texts(), writtenIn(inDollars, QStringLiteral("IQD")));
        // Looks at the painted result too, since a widget could hold the new text and still show
        // the old one.
        for (const QString &text : paintedTexts(shown))
            QVERIFY2(!text.contains(QLatin1Char('$')), qPrintable(text));

        // Going back must give exactly the first texts, which shows that the amounts are written
        // from the stored value and not converted from the text in the other currency.
        QVERIFY(chooseCurrency(QStringLiteral("USD")));
        QCOMPARE(texts(), inDollars);
        QCOMPARE(paintedTexts(shown), paintedInDollars);
    }

    void aGuestsSheetAsksNoOffer()
    {
        signOut();
        openSheet();
        // Gives a request that is started from the event loop the chance to begin. Waiting for
        // nothing in flight would not be enough alone, since that also holds before a request has
        // started.
        QCoreApplication::processEvents();
        QTRY_COMPARE(m_sent->inFlight(), 0);
        QCOMPARE(m_sent->countTo(kPreview), 0);
    }

    void theCardsRuleOrder_data()
    {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<int>("shows");
        // For the gateway this is the label itself; for the other choices it is a translation key,
        // which the test looks up.
        QTest::addColumn<QString>("text");
        QTest::newRow("gateway") << "gateway" << int(ChoosePaymentWidget::Shows::gateway) << "PayPal";
        QTest::newRow("cash") << "cod" << int(ChoosePaymentWidget::Shows::cashOnDelivery) << "cash_on_delivery";
        QTest::newRow("offline") << "offline" << int(ChoosePaymentWidget::Shows::offline) << "offline_payment";
        QTest::newRow("wallet") << "wallet" << int(ChoosePaymentWidget::Shows::wallet) << "wallet_payment";
        QTest::newRow("instalments") << "installment" << int(ChoosePaymentWidget::Shows::installment)
                                     << "pay_by_installments";
        QTest::newRow("nothing") << "" << int(ChoosePaymentWidget::Shows::nothing) << "";
    }

    void theCardsRuleOrder()
    {
        QFETCH(QString, choice);
        QFETCH(int, shows);
        QFETCH(QString, text);
        loadOffline(Json::array({Json{{"id", 1}, {"method_name", "Bank transfer"}}}));
        // The card is built before the choice is made, so its label and picture have to follow the
        // controller's change.
        ChoosePaymentWidget card(false);
        if (choice == QLatin1String("gateway"))
            checkout()->setDigitalPaymentMethodName(1, QStringLiteral("paypal"));
        else if (!choice.isEmpty())
            checkout()->setOfflineChecked(choice);
        QCOMPARE(int(card.shows()), shows);
        if (card.shows() == ChoosePaymentWidget::Shows::nothing) {
            QVERIFY(!card.addPrompt()->isHidden());
        } else {
            QVERIFY(card.addPrompt()->isHidden());
            // The gateway is chosen under the name "paypal", but the card is expected to show the
            // title "PayPal".
            const QString expected = choice == QLatin1String("gateway") ? text : getTranslated(text.toLatin1().constData());
            QCOMPARE(card.choiceLabel()->text(), expected);
        }
        QCOMPARE(card.gatewayPicture()->isHidden(), choice != QLatin1String("gateway"));
    }

    void theCardOpensTheSheet()
    {
        // The card's flag has to reach the sheet it opens, otherwise the sheet would offer cash
        // for a group that takes only digital payment.
        auto *card = new ChoosePaymentWidget(true);
        m_nav->push(card);
        card->editButton()->click();
        auto *sheet = qobject_cast<PaymentMethodBottomSheetWidget *>(m_nav->topOverlay());
        QVERIFY(sheet);
        QVERIFY(sheet->onlyDigitalGroup());
    }

    // ---- coupons ----

    void couponRow()
    {
        auto *row = new CouponApplyWidget;
        m_nav->push(row);
        QVERIFY(!row->showsCoupon());
        QCOMPARE(row->addCouponLabel()->text(), getTranslated("add_coupon"));
        QTest::mouseClick(row, Qt::LeftButton);
        QVERIFY(qobject_cast<CouponBottomSheetWidget *>(m_nav->topOverlay()));
        // The sheet was opened only to check the tap; it is closed so that the rest looks at the
        // row alone.
        m_nav->closeOverlay();
        coupons()->couponCode = QStringLiteral("QORVEL10");
        coupons()->discount = Money(12);
        // The code and discount are set directly on the controller, so the row learns of them only
        // through this call.
        coupons()->notifyListeners();
        QVERIFY(row->showsCoupon());
        QCOMPARE(row->codeLabel()->text(), QStringLiteral("QORVEL10"));
        // " off)" as it stands, on a page of either language.
        QCOMPARE(row->discountLabel()->text(), "(" + PriceConverter::signedPrice(QLatin1Char('-'), Money(12)) + " off)");
        // The same label with the direction marks removed: the minus stands directly before the
        // price, inside the bracket.
        QCOMPARE(TextDirection::withoutIsolates(row->discountLabel()->text()),
                 "(-" + TextDirection::withoutIsolates(PriceConverter::convertPrice(Money(12))) + " off)");
        row->removeButton()->click();
        // Removing the coupon clears the discount, and the row goes back to showing no coupon.
        QVERIFY(!coupons()->discount);
        QVERIFY(!row->showsCoupon());
    }

    void couponSheet()
    {
        m_backend.onJson("GET", kApply, Json{{"coupon_discount", 10}});
        // No list at all means that it is not loaded yet and gives the spinner; an empty list, set
        // below, means loaded without coupons and gives the empty view.
        coupons()->availableCouponList.reset();
        m_nav->showBottomSheet(new CouponBottomSheetWidget);
        auto *sheet = qobject_cast<CouponBottomSheetWidget *>(m_nav->topOverlay());
        QVERIFY(sheet);
        QCOMPARE(sheet->body(), CouponBottomSheetWidget::Body::spinner);
        coupons()->availableCouponList = std::vector<Coupons>();
        coupons()->notifyListeners();
        QCOMPARE(sheet->body(), CouponBottomSheetWidget::Body::empty);
        QCOMPARE(sheet->emptyView()->messageKey(), QStringLiteral("no_data_found"));
        // The second coupon is built without a code, for the copy check further down.
        coupons()->availableCouponList =
            std::vector<Coupons>{couponOf(coupon("discount_on_purchase", "QORVEL10", "percentage", 10, 0)),
                                 couponOf(coupon("discount_on_purchase", nullptr, "amount", 5, 0))};
        coupons()->notifyListeners();
        QCOMPARE(sheet->body(), CouponBottomSheetWidget::Body::coupons);
        QCOMPARE(sheet->cards().size(), 2);
        // Cards in this sheet are marked as coming from the checkout; those of the coupon list
        // page are not, as couponListStates checks.
        QVERIFY(sheet->cards().at(0)->fromCheckout());

        // "apply" with nothing typed: nothing sent, the sheet stays.
        sheet->applyButton()->click();
        QCOMPARE(m_sent->countTo(kApply), 0);
        QCOMPARE(m_nav->topOverlay(), sheet);
        // A coupon without a code copies nothing into the field.
        sheet->cards().at(1)->copyCode();
        QCOMPARE(sheet->codeField()->text(), QString());
        // Copying fills the field; "apply" applies it and closes the sheet.
        sheet->cards().at(0)->copyButton()->click();
        QCOMPARE(sheet->codeField()->text(), QStringLiteral("QORVEL10"));
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("QORVEL10"));
        QPointer<CouponBottomSheetWidget> alive(sheet);
        sheet->applyButton()->click();
        QCOMPARE(m_sent->countTo(kApply), 1);
        // The sheet closes and the discount arrives after the click has returned, so both are
        // awaited. The discount is the 10 from the backend's answer.
        QTRY_VERIFY(!alive);
        QTRY_COMPARE(coupons()->discount, std::optional<Money>(Money(10)));
        QCOMPARE(coupons()->couponCode, QStringLiteral("QORVEL10"));
    }

    // A single space counts as typed text: one request is sent, whereas the empty field in
    // couponSheet sends none.
    void blanksAreTextToApply()
    {
        m_backend.onJson("GET", kApply, Json{{"coupon_discount", 0}});
        coupons()->availableCouponList = std::vector<Coupons>();
        m_nav->showBottomSheet(new CouponBottomSheetWidget);
        auto *sheet = qobject_cast<CouponBottomSheetWidget *>(m_nav->topOverlay());
        sheet->codeField()->lineEdit()->insert(QStringLiteral(" "));
        sheet->apply();
        QCOMPARE(m_sent->countTo(kApply), 1);
    }

    void couponCards_data()
    {
        QTest::addColumn<Json>("json");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<bool>("tinted");
        QTest::addColumn<QString>("headline");
        QTest::addColumn<QString>("shop");
        // The rows with a seller object expect the shop's name, or an empty line if the shop is
        // missing. Without the object, seller id 0 gives the "all shops" text, and id 3 or a null
        // id gives one fixed name.
        const Json seller = sellerJson(Json{{"id", 4}, {"seller_id", 4}, {"name", "Nadir Electronics"}});
        // A percentage is written with one decimal, so a discount of 15 becomes "15.0 %".
        QTest::newRow("percentage") << coupon("discount_on_purchase", "P15", "percentage", 15, 0)
                                    << "assets/images/offer_icon.png" << true
                                    << "15.0 % " + getTranslated("off") << getTranslated("on_all_shop");
        // "money 5" is a marker and not the expected text. Qt Test calls the data function before
        // init() has set the config, so the test writes the price itself.
        QTest::newRow("amount") << coupon("first_order", "A5", "amount", 5, 3) << "assets/images/first_order.png" << false
                                << "money 5" << "Qorvel";
        // The coupon type goes before the discount type here: the card has the free delivery
        // picture and headline although the discount is a percentage of 0.
        QTest::newRow("free delivery, percentage")
            << coupon("free_delivery", "F", "percentage", 0, 0, seller) << "assets/images/free_coupon.png" << true
            << getTranslated("free_delivery") << "Nadir Electronics";
        QTest::newRow("no seller id") << coupon("discount_on_purchase", "N", "amount", 5, nullptr)
                                      << "assets/images/first_order.png" << false
                                      << "money 5" << "Qorvel";
        QTest::newRow("a seller without a shop name")
            << coupon("discount_on_purchase", "S", "amount", 5, 4, sellerJson(nullptr)) << "assets/images/first_order.png"
            << false << "money 5" << "";
    }

    void couponCards()
    {
        QFETCH(Json, json);
        QFETCH(QString, picture);
        QFETCH(bool, tinted);
        QFETCH(QString, headline);
        QFETCH(QString, shop);
        if (headline == QLatin1String("money 5"))
            headline = PriceConverter::convertPrice(Money(5));
        // Read here and not through couponOf(), so that a row with an unreadable coupon fails at
        // once.
        const std::optional<Coupons> read = readRecord<Coupons>(JsonValue(json));
        QVERIFY(read);
        CouponItemWidget card(*read, false);
        QCOMPARE(card.picture()->path(), picture);
        QCOMPARE(card.picture()->color().has_value(), tinted);
        // Direction marks are taken out on both sides, so only the readable text is compared.
        QCOMPARE(TextDirection::withoutIsolates(card.headline()->text()), TextDirection::withoutIsolates(headline));
        QCOMPARE(card.shopLine()->text(), shop);
        QCOMPARE(card.minimumLine()->text(), getTranslated("available_from") + " " + PriceConverter::convertPrice(Money(50)));
    }

    void expiryLines_data()
    {
        QTest::addColumn<Json>("expiry");
        QTest::addColumn<QString>("line");
        // The backend's year-month-day order is turned into day-month-year: 2026-03-05 is shown as
        // 05-03-2026.
        QTest::newRow("a date") << Json("2026-03-05") << getTranslated("valid_till") + " 05-03-2026";
        QTest::newRow("none") << Json(nullptr) << QString();
        // A date that cannot be read is treated like a missing one: the card has no expiry text.
        QTest::newRow("unreadable") << Json("soon") << QString();
    }

    void expiryLines()
    {
        QFETCH(Json, expiry);
        QFETCH(QString, line);
        CouponItemWidget card(couponOf(coupon("discount_on_purchase", "X", "amount", 5, 0, nullptr, expiry)), false);
        // A card without a date may have no expiry label at all, so a null label counts as an
        // empty text.
        QCOMPARE(card.expiryLine() ? card.expiryLine()->text() : QString(), line);
    }

    void copyingACoupon()
    {
        QStringList copied;
        auto *card = new CouponItemWidget(couponOf(coupon("discount_on_purchase", "QORVEL10", "percentage", 10, 0)), false,
                                          [&copied](const QString &code) { copied << code; });
        // The card has to be on a shown page, because isVisible() on the tip below is true only if
        // its parents are visible too.
        m_nav->push(card);
        // A known text on the clipboard first, so that the later check proves the card replaced
        // it.
        QApplication::clipboard()->setText(QStringLiteral("before"));
        card->copyButton()->click();
        QCOMPARE(copied, QStringList{"QORVEL10"});
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("QORVEL10"));
        QVERIFY(card->copiedTip()->isVisible());
        QCOMPARE(card->copiedTip()->text(), getTranslated("copied"));

        // Without a code: "" on the clipboard and nothing handed over.
        CouponItemWidget none(couponOf(coupon("discount_on_purchase", nullptr, "amount", 5, 0)), false,
                              [&copied](const QString &code) { copied << code; });
        none.copyCode();
        // Still the one code from the first card, as the callback was not called again.
        QCOMPARE(copied.size(), 1);
        QCOMPARE(QApplication::clipboard()->text(), QString());
    }

    // ---- the coupon list ----

    void aGuestsCouponList()
    {
        // Signed out before the page is opened, since the page decides on its guest view and sends
        // no request for it.
        signOut();
        m_nav->pushNamed(CouponRoutes::couponList);
        auto *page = qobject_cast<CouponList *>(m_nav->topPage());
        QVERIFY(page);
        QCOMPARE(page->state(), CouponList::State::guest);
        QVERIFY(page->notLoggedIn());
        QCOMPARE(page->appBar()->title(), getTranslated("coupons"));
        QCOMPARE(m_sent->countTo(kCouponList), 0);
    }

    void couponListStates()
    {
        m_backend.on("GET", kCouponList, [](const RecordedRequest &) {
            return held(FakeResponse::json(
                Json{{"total_size", 2},
                     {"coupons", Json::array({coupon("free_delivery", "SHIPFREE", "amount", 0, 0),
                                              coupon("discount_on_purchase", "QORVEL10", "percentage", 10, 0)})}}));
        });
        m_nav->pushNamed(CouponRoutes::couponList);
        auto *page = qobject_cast<CouponList *>(m_nav->topPage());
        QCOMPARE(page->state(), CouponList::State::loading);
        QVERIFY(page->shimmer());
        QCOMPARE(m_sent->countTo(kCouponList), 1);
        // The request is counted as sent at once, but there is nothing to release until it has
        // reached the backend and its answer is being held.
        QTRY_COMPARE(m_backend.heldCount(), 1);
        m_backend.releaseHeld();
        QTRY_COMPARE(page->state(), CouponList::State::list);
        QCOMPARE(page->cards().size(), 2);
        QVERIFY(!page->cards().at(0)->fromCheckout());
        QCOMPARE(page->cards().at(1)->codeLabel()->text(), QStringLiteral("QORVEL10"));
    }

    void anAnswerWithoutCouponsIsEmpty()
    {
        // The answer has no "coupons" key at all; the page must take that as an empty list and not
        // go on loading.
        m_backend.onJson("GET", kCouponList, Json{{"total_size", 0}});
        m_nav->pushNamed(CouponRoutes::couponList);
        auto *page = qobject_cast<CouponList *>(m_nav->topPage());
        QTRY_COMPARE(page->state(), CouponList::State::empty);
        QCOMPARE(page->emptyView()->messageKey(), QStringLiteral("no_coupon_available"));
        QCOMPARE(page->emptyView()->iconPath(), QStringLiteral("assets/images/no_coupon.png"));
    }

    void aFailedFirstLoadKeepsThePlaceholder()
    {
        m_backend.onJson("GET", kCouponList, Json{{"message", "down"}}, 500);
        m_nav->pushNamed(CouponRoutes::couponList);
        auto *page = qobject_cast<CouponList *>(m_nav->topPage());
        // The request is already counted when pushNamed() returns, as couponListStates checks, so
        // nothing in flight means that the failed answer has come in. The page then still shows
        // its loading state.
        QTRY_COMPARE(m_sent->inFlight(), 0);
        QCOMPARE(page->state(), CouponList::State::loading);
    }
};

// The class with Q_OBJECT is declared in this .cpp, so its generated .moc has to be included below
// for the test to link.
QORVEL_TEST_MAIN(TestCheckoutViews)
#include "tst_checkout_views.moc"
