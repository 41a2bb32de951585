// The product page's bar, cart sheet and shipping method dialog, offscreen, against
// the fake backend: what the sheet draws, the quantity limits, the closed shop, buy
// now's road to checkout, the restock request, and a sheet dismissed mid-request.
#include "app_context.h"
#include "common/basewidget/custom_button_widget.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/not_logged_in_bottom_sheet_widget.h"
#include "common/basewidget/toast_host.h"
#include "data/local/cache_response.h"
#include "data/local/settings_store.h"
#include "di_container.h"
#include "fake_backend.h"
#include "features/checkout/screens/checkout_screen.h"
#include "features/auth/domain/services/auth_service_interface.h"
#include "features/cart/controllers/cart_controller.h"
#include "features/product_details/controllers/product_details_controller.h"
#include "features/product_details/widgets/bottom_cart_widget.h"
#include "features/product_details/widgets/cart_bottom_sheet_widget.h"
#include "features/product_details/widgets/choose_shipping_method_dialog.h"
#include "features/product_details/widgets/color_selection_widget.h"
#include "features/product_details/widgets/quantity_button.h"
#include "features/splash/controllers/splash_controller.h"
#include "core/money/price_converter.h"
#include "helper/json_full.h"
#include "helper/text_direction.h"
#include "localization/language_constrants.h"
#include "painted_texts.h"
#include "test_env.h"
#include "utill/app_constants.h"

#include <QCoro/QCoroTask>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

namespace {

// The tests register their handlers under these paths and count requests by them, so a count of 0
// means that no request for that path reached the backend.
const QString kAdd = QStringLiteral("/api/v1/cart/add");
const QString kRestock = QStringLiteral("/api/v1/cart/product-restock-request");

// A product that is in stock, open to buy and without discount, colours or variants. Tests copy it
// and overwrite only the fields they are about, so changing a default here, such as stock 9 or
// minimum 1, shifts the expected values of tests that leave it alone.
Json baseRecord(int id)
{
    return {{"id", id},
            {"added_by", "seller"},
            {"user_id", 4},
            {"name", "Linen shirt"},
            {"product_type", "physical"},
            {"unit_price", 50},
            {"tax", 5},
            {"tax_model", "exclude"},
            {"discount", 0},
            {"discount_type", "flat"},
            {"current_stock", 9},
            {"minimum_order_qty", 1},
            {"variant_product", 1},
            {"attributes", Json::array()},
            {"purchase_price", 30},
            {"request_status", 1},
            {"shipping_cost", 0}};
}

// Red and Blue; Size " M " / " XL " and Fabric "Cotton Blend"; each variant its own price
// and stock, Red in XL sold out; 10 % off.
Json shirtRecord()
{
    Json r = baseRecord(301);
    r["discount"] = 10;
    r["discount_type"] = "percent";
    r["colors_formatted"] = Json::array({{{"name", "Red"}, {"code", "#FF0000"}}, {{"name", "Blue"}, {"code", "#0000FF"}}});
    // The blanks around the sizes and inside the fabric are deliberate: the chip must show "XL"
    // and the variant must be found as "Red-XL-CottonBlend", so the sheet has to drop them in both
    // places.
    r["choice_options"] = Json::array({{{"name", "choice_1"}, {"title", "Size"}, {"options", {" M ", " XL "}}},
                                       {{"name", "choice_2"}, {"title", "Fabric"}, {"options", {"Cotton Blend"}}}});
    // The type joins colour, size and fabric in the order of the lists above. Prices are before
    // the 10 percent: Red in M costs 70 - 7 = 63, Blue in M 60 - 6 = 54. The quantities all differ
    // from the record's own stock of 9, which shows whether the variant's stock is the one used.
    r["variation"] = Json::array({{{"type", "Red-M-CottonBlend"}, {"price", 70}, {"sku", "a"}, {"qty", 4}},
                                  {{"type", "Red-XL-CottonBlend"}, {"price", 90}, {"sku", "b"}, {"qty", 0}},
                                  {{"type", "Blue-M-CottonBlend"}, {"price", 60}, {"sku", "c"}, {"qty", 2}},
                                  {{"type", "Blue-XL-CottonBlend"}, {"price", 80}, {"sku", "d"}, {"qty", 3}}});
    return r;
}

// Writes the JSON out as text and reads it back through readRecord, so a test product passes
// through the model's own reader instead of being filled in field by field. An unreadable record
// ends the run with qFatal, because QVERIFY returns without a value and cannot be used in a
// function that returns one.
ProductDetailsModel record(const Json &json)
{
    const std::optional<JsonDocument> doc = JsonDocument::parse(QByteArray::fromStdString(json.dump()));
    const std::optional<ProductDetailsModel> model = doc ? readRecord<ProductDetailsModel>(doc->root()) : std::nullopt;
    if (!model)
        qFatal("The test record does not read");
    return *model;
}

// The line of the example: 100 less 10, tax 5 on top, two of them, 7 shipping saved.
const Json kLine = {{"id", 1},         {"product_id", 301}, {"seller_id", 4},
                    {"price", 100},    {"quantity", 2},     {"discount", 10},
                    {"tax", 5},        {"tax_model", "exclude"},
                    {"product_type", "physical"},           {"shipping_cost", 7},
                    {"free_delivery_order_amount", {{"status", 1}, {"shipping_cost_saved", 7}}}};

} // namespace

// One backend and one application start serve the whole run, while the navigator is new for each
// test function and data row. Controllers are reached through the navigator's context and the
// login through the service locator, so a test that changes either must leave it as the next one
// expects.
class TestProductSheet : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // The backend has to run first, since its address goes into the settings. The settings are
        // synced before the application starts, so that it comes up against the fake backend.
        QVERIFY(m_backend.start());
        SettingsStore store(SettingsStore::defaultPath());
        store.setString(QString::fromLatin1(AppConstants::baseUrlKey), m_backend.baseUrl());
        store.sync();
        QString error;
        // The leading :: is needed: the test class has an init() slot of its own, which would hide
        // the application's function here. waitFor runs the event loop until the coroutine ends,
        // so no test starts on a half-built application.
        QVERIFY2(QCoro::waitFor(::init(&error)), qPrintable(error));
    }

    // Qt Test calls this before each test function, and for quantityLimits before each data row.
    // It leaves an empty navigator of 400 by 800 with one plain page.
    void init()
    {
        resetDatabaseForTests();
        navigatorKey.reset();
        m_nav = new Navigator;
        m_nav->resize(400, 800);
        navigatorKey.attach().setNavigator(m_nav);
        // This page stands in for the product page. It makes depth 1 the starting point, so a
        // later depth of 1 means that the page survived and nothing was pushed on top.
        m_nav->push(new QWidget, QStringLiteral("ProductDetails"));
        m_nav->show();
        m_backend.removeHandlers();
        m_backend.clearRequests();
        // Registered after removeHandlers, which would otherwise take it away again. It answers
        // the cart reload that follows an add with an empty cart; tests add their own POST
        // handlers on top.
        m_backend.onJson("GET", QStringLiteral("/api/v1/cart"), Json::array());
    }

    // Qt Test runs this after a failed test too. The order matters: cart() needs the context of
    // navigatorKey, so the waiting comes before the navigator is deleted and the key reset.
    void cleanup()
    {
        // Let the cart reloads that adds started finish before the home goes.
        QTRY_VERIFY(!cart()->isLoading && !cart()->addToCartLoading() && !cart()->restockLoading());
        QCoro::waitFor(database().barrier());
        delete m_nav;
        navigatorKey.reset();
        // Drops the token that restockByACustomer saves, so the following test starts as a guest
        // again.
        sl.get<AuthServiceInterface>()->clearSharedData();
    }

    void sheetDrawsTheChoice()
    {
        const ProductDetailsModel shirt = record(shirtRecord());
        // The sheet opens on the first colour and the first option of each group, here Red, M and
        // Cotton Blend. That variant has price 70 and stock 4, from which the stock and total
        // expected below follow.
        CartBottomSheetWidget *sheet = openSheet(shirt);
        QCOMPARE(sheet->nameLabel()->text(), QStringLiteral("Linen shirt"));
        QCOMPARE(sheet->ratingLabel()->text(), QStringLiteral("0.0"));
        const std::optional<QString> percent = QStringLiteral("percent");
        // The price line shows the range; only the total follows the variant.
        QCOMPARE(sheet->priceLabel()->text(),
                 PriceConverter::convertPrice(60, 10, percent) + " - " + PriceConverter::convertPrice(90, 10, percent));
        // Both are visible only because the record carries a discount; the old price is the one
        // before the 10 percent.
        QVERIFY(sheet->oldPriceLabel()->isVisible());
        QVERIFY(sheet->discountBadge()->isVisible());
        QCOMPARE(sheet->stockLabel()->text(), "4 " + getTranslated("in_stock"));
        // One piece at 70 less 10 percent is 63. The 5 percent tax is of the "exclude" kind and is
        // named in its own label, not added to this total.
        QCOMPARE(sheet->totalLabel()->text(), PriceConverter::convertPrice(63));
        QCOMPARE(sheet->taxLabel()->text(), "(" + getTranslated("tax") + " : " + TextDirection::leftToRight("5.0%") + ")");
        QCOMPARE(sheet->quantityLabel()->text(), QStringLiteral("1"));
        QVERIFY(sheet->optionChip(0, 0)->isSelected());
        QCOMPARE(sheet->optionChip(0, 1)->text(), QStringLiteral("XL"));
        // actionArea() is whichever widget currently fills the lower part: the row holding the two
        // buy buttons, or the restock button itself. The row has no accessor here, so it is found
        // as the parent of one of its buttons.
        QCOMPARE(sheet->actionArea(), sheet->addToCartButton()->parentWidget());

        // More, then another colour: the quantity goes back to the minimum.
        QTest::mouseClick(sheet->plusButton(), Qt::LeftButton);
        QCOMPARE(sheet->quantityLabel()->text(), QStringLiteral("2"));
        // Two pieces at 63 make 126.
        QCOMPARE(sheet->totalLabel()->text(), PriceConverter::convertPrice(126));
        // Swatches are numbered as in colors_formatted, so 1 is Blue. The size stays at M, which
        // gives Blue-M-CottonBlend with stock 2 and 60 less 10 percent, 54.
        QTest::mouseClick(sheet->colorSelection()->swatch(1), Qt::LeftButton);
        QCOMPARE(sheet->quantityLabel()->text(), QStringLiteral("1"));
        QCOMPARE(sheet->stockLabel()->text(), "2 " + getTranslated("in_stock"));
        QCOMPARE(sheet->totalLabel()->text(), PriceConverter::convertPrice(54));

        // Red in XL is sold out: the restock area takes the buttons' place.
        QTest::mouseClick(sheet->colorSelection()->swatch(0), Qt::LeftButton);
        // The first index picks the option group, the second the option in it: (0, 1) is Size, XL.
        // Red has to be chosen again first, because Blue in XL still has 3 pieces and would keep
        // the buy buttons.
        QTest::mouseClick(sheet->optionChip(0, 1), Qt::LeftButton);
        QVERIFY(sheet->optionChip(0, 1)->isSelected());
        QCOMPARE(sheet->values().variantName, QStringLiteral("Red-XL-CottonBlend"));
        QCOMPARE(sheet->actionArea(), static_cast<QWidget *>(sheet->restockButton()));
        QCOMPARE(sheet->restockButton()->buttonLabel(), getTranslated("request_restock"));
    }

    // A long amount at a tablet's size (dinars, a larger font) is drawn smaller across
    // the picture rather than cut at its sides.
    void aLongDiscountStaysInsideItsBadge()
    {
        CartBottomSheetWidget *sheet = openSheet(record(shirtRecord()));
        QLabel *badge = sheet->discountBadge();
        QVERIFY(badge->isVisible());
        QFont large = badge->font();
        large.setPixelSize(18);
        badge->setFont(large);
        badge->setText(QStringLiteral("-\u062F.\u063936,550,000.00"));
        // Checks the test's own premise: at this font size the text really is wider than the
        // badge. Without that, text drawn at full size would fit as well and the check below would
        // prove nothing.
        QVERIFY(QFontMetrics(large).horizontalAdvance(badge->text()) > badge->width());
        const PaintedSpan span = paintedSpan(paintedRuns(badge));
        // If nothing had been painted there would be no real span to measure, so an empty one is
        // refused before its edges are compared with the badge.
        QVERIFY(!span.empty);
        QVERIFY2(span.left >= 0 && span.right <= badge->width(),
                 qPrintable(QStringLiteral("%1..%2 in %3").arg(span.left).arg(span.right).arg(badge->width())));
    }

    // Each character of "taps" is one click, and "quantity" is what the label must show after the
    // last of them. The count starts at the minimum, so "+-" with minimum 3 goes 3, 4, 3 and never
    // asks for less than allowed.
    void quantityLimits_data()
    {
        QTest::addColumn<int>("minimum");
        QTest::addColumn<int>("stock");
        QTest::addColumn<bool>("digital");
        QTest::addColumn<QString>("taps"); // + and -
        QTest::addColumn<int>("quantity");
        QTest::addColumn<bool>("minimumMessage");
        QTest::newRow("minus at the minimum 3") << 3 << 10 << false << "-" << 3 << true;
        QTest::newRow("plus then minus") << 3 << 10 << false << "+-" << 3 << false;
        // With a minimum of 1 the minus tap changes nothing and stays silent; the message is
        // expected only where the minimum is above 1.
        QTest::newRow("minus at 1") << 1 << 10 << false << "-" << 1 << false;
        QTest::newRow("minus at 1, digital") << 1 << 0 << true << "-" << 1 << false;
        // From 1 the first tap reaches the stock of 2 and the other two are refused. The digital
        // row below has stock 0 and still climbs from 1 to 4, since stock does not limit digital
        // products.
        QTest::newRow("plus at the stock") << 1 << 2 << false << "+++" << 2 << false;
        QTest::newRow("plus on a digital product") << 1 << 0 << true << "+++" << 4 << false;
    }

    void quantityLimits()
    {
        QFETCH(int, minimum);
        QFETCH(int, stock);
        QFETCH(bool, digital);
        QFETCH(QString, taps);
        Json json = baseRecord(302);
        json["minimum_order_qty"] = minimum;
        json["current_stock"] = stock;
        if (digital)
            json["product_type"] = "digital";
        CartBottomSheetWidget *sheet = openSheet(record(json));
        // Any character other than '+' counts as minus. The cast gives both branches of the
        // conditional one common pointer type.
        for (QChar tap : taps)
            QTest::mouseClick(tap == '+' ? static_cast<QWidget *>(sheet->plusButton()) : sheet->minusButton(),
                              Qt::LeftButton);
        QTEST(sheet->quantityLabel()->text().toInt(), "quantity");
        QFETCH(bool, minimumMessage);
        // The message ends with the number itself, so for the first row it is the translated text
        // followed by 3. Rows without a message require that no toast shows at all.
        if (minimumMessage)
            QCOMPARE(m_nav->toastHost()->currentMessage(), getTranslated("minimum_quantity_is") + QString::number(minimum));
        else
            QVERIFY(m_nav->toastHost()->currentMessage().isEmpty());
    }

    // Stock 3 under a minimum of 5: the buttons show, the tap toasts and sends nothing.
    // A digital product at stock 0 is sent.
    void stockTestBeforeSending()
    {
        Json json = baseRecord(303);
        json["minimum_order_qty"] = 5;
        json["current_stock"] = 3;
        // The sheet starts at the minimum of 5, which is more than the stock of 3. Because the
        // stock is not zero, the buy buttons are shown instead of the restock area, and the
        // refusal comes only with the tap.
        CartBottomSheetWidget *sheet = openSheet(record(json));
        QTest::mouseClick(sheet->addToCartButton(), Qt::LeftButton);
        QCOMPARE(m_nav->toastHost()->currentMessage(), getTranslated("out_of_stock"));
        QCOMPARE(m_backend.countTo(kAdd), 0);
        // Closed by hand because a refused tap leaves the sheet open. The overlay count of 0
        // awaited further down would otherwise never be reached.
        m_nav->closeOverlay(sheet);

        m_backend.onJson("POST", kAdd, Json{{"status", 1}, {"message", "Added"}});
        Json book = baseRecord(304);
        book["product_type"] = "digital";
        book["current_stock"] = 0;
        CartBottomSheetWidget *second = openSheet(record(book));
        QCOMPARE(second->actionArea(), second->addToCartButton()->parentWidget());
        QTest::mouseClick(second->addToCartButton(), Qt::LeftButton);
        // The request leaves asynchronously, so the count is polled with QTRY_COMPARE. The 0 above
        // can be read directly, as the refusal toast is already up when the click returns.
        QTRY_COMPARE(m_backend.countTo(kAdd), 1);
        // The answer closes exactly the sheet that asked.
        QTRY_COMPARE(m_nav->overlayCount(), 0);
        QCOMPARE(m_nav->depth(), 1);
    }

    void closedShop()
    {
        ProductDetailsModel closed = record(baseRecord(305));
        // Seller and shop are empty optionals in the base record, so both have to be filled before
        // the closed flag can be set.
        closed.seller = Seller();
        closed.seller->shop = Shop();
        closed.seller->shop->temporaryClose = true;
        BottomCartWidget closedBar(closed);
        QVERIFY(closedBar.closedState().isClosed());
        // Called directly, without a click, since this bar is never placed on a page. The closed
        // shop is refused before any overlay is opened.
        closedBar.openCartSheet();
        QCOMPARE(m_nav->toastHost()->currentMessage(), getTranslated("this_shop_is_close_now"));
        QCOMPARE(m_nav->overlayCount(), 0);

        BottomCartWidget open(record(baseRecord(306)));
        // The second bar has to sit in the visible page to be clicked like a real one, and the
        // plain page has no layout yet.
        m_nav->topPage()->setLayout(new QVBoxLayout);
        m_nav->topPage()->layout()->addWidget(&open);
        QCOMPARE(open.badge()->text(), QStringLiteral("0"));
        QTest::mouseClick(open.addToCartButton(), Qt::LeftButton);
        QCOMPARE(m_nav->overlayCount(), 1);
        QVERIFY(qobject_cast<CartBottomSheetWidget *>(m_nav->topOverlay()));
        m_nav->closeOverlay(m_nav->topOverlay());
        // Adding the bar to the layout made the page its parent. It lives on the stack, so it is
        // taken back out before the test returns and the page is later deleted.
        open.setParent(nullptr);
    }

    // "status" 1: checkout opens with the line's values.
    void buyNowOpensCheckout()
    {
        m_backend.onJson("POST", kAdd, Json{{"status", 1}, {"message", "ok"}, {"cart", kLine}});
        CartBottomSheetWidget *sheet = openSheet(record(baseRecord(301)));
        QTest::mouseClick(sheet->buyNowButton(), Qt::LeftButton);
        QTRY_COMPARE(m_nav->topRouteName(), QStringLiteral("CheckoutScreen"));
        QCOMPARE(m_nav->overlayCount(), 0);
        auto *checkout = qobject_cast<CheckoutScreen *>(m_nav->topPage());
        QVERIFY(checkout);
        // Amounts cover the whole line of two pieces: (100 - 10) x 2 = 180 without tax, discount
        // 10 x 2 = 20, tax 5 x 2 = 10. The shipping of 7 is cancelled by the 7 saved through free
        // delivery, which leaves a fee of 0.
        QCOMPARE(checkout->args().amount, Money(180));
        QCOMPARE(checkout->args().shippingFee, Money(0));
        QCOMPARE(checkout->args().discount, Money(20));
        QCOMPARE(checkout->args().tax, Money(10));
        QCOMPARE(checkout->args().quantity, qint64(2));
        QCOMPARE(checkout->args().hasPhysical, true);
        const QList<RecordedRequest> sent = m_backend.requestsTo(kAdd);
        QCOMPARE(sent.size(), 1);
        QVERIFY(sent.constFirst().body.contains("\"buy_now\":1"));
    }

    // "status" 2: the dialog; no choice toasts, the second method is sent, and checkout
    // opens with the answer's shipping cost.
    void buyNowThroughTheShippingDialog()
    {
        // One cost is a number and the other a string, so the list must read with both forms.
        const Json methods = Json::array({{{"id", 11}, {"title", "Road"}, {"cost", 5}, {"duration", "3 days"}},
                                          {{"id", 12}, {"title", "Air"}, {"cost", "9.5"}, {"duration", "1 day"}}});
        // One handler plays both rounds. A request with shipping_method_exist 1 gets the finished
        // line; any other is told to choose a method first.
        m_backend.on("POST", kAdd, [methods](const RecordedRequest &request) {
            const Json body = request.json();
            if (body["shipping_method_exist"] == 1)
                return FakeResponse::json({{"status", 1}, {"message", "ok"}, {"cart", kLine}, {"cart_shipping_cost", "3"}});
            return FakeResponse::json({{"status", 2}, {"message", "choose"}, {"shipping_method_list", methods}});
        });
        CartBottomSheetWidget *sheet = openSheet(record(baseRecord(301)));
        QTest::mouseClick(sheet->buyNowButton(), Qt::LeftButton);
        QTRY_VERIFY(qobject_cast<ChooseShippingMethodDialog *>(m_nav->topOverlay()));
        auto *dialog = qobject_cast<ChooseShippingMethodDialog *>(m_nav->topOverlay());
        QCOMPARE(m_nav->overlayCount(), 1); // the sheet went with the first answer
        QCOMPARE(dialog->methodCount(), 2);
        // Clears a toast left from the first answer, so the message read after the next click can
        // only be the dialog's own.
        m_nav->toastHost()->dismissCurrent();
        QTest::mouseClick(dialog->proceedButton(), Qt::LeftButton);
        QCOMPARE(m_nav->toastHost()->currentMessage(), getTranslated("select_shipping_method"));
        // Still only the first request: proceeding without a choice must not reach the backend.
        QCOMPARE(m_backend.countTo(kAdd), 1);
        QTest::mouseClick(dialog->methodRow(1), Qt::LeftButton);
        QCOMPARE(dialog->chosenIndex(), std::optional<int>(1));
        QTest::mouseClick(dialog->proceedButton(), Qt::LeftButton);
        QTRY_COMPARE(m_nav->topRouteName(), QStringLiteral("CheckoutScreen"));
        QCOMPARE(m_nav->overlayCount(), 0);
        const QByteArray second = m_backend.requestsTo(kAdd).constLast().body;
        // Compared as raw text, so the order of these keys and the compact form without blanks
        // matter too. Id 12 is the method in row 1, which proves that the row index was turned
        // into the method's id.
        QVERIFY2(second.contains("\"buy_now\":1,\"shipping_method_exist\":1,\"shipping_method_id\":12"), second);
        auto *checkout = qobject_cast<CheckoutScreen *>(m_nav->topPage());
        QVERIFY(checkout);
        QCOMPARE(checkout->args().amount, Money(180));
        // The 3 comes from the string "3" in the second answer. It is neither the 9.5 of the
        // chosen method nor the line's own shipping of 7.
        QCOMPARE(checkout->args().shippingFee, Money(3));
        QCOMPARE(checkout->args().discount, Money(20));
        QCOMPARE(checkout->args().tax, Money(10));
    }

    // An answer whose "cart" does not read: an error, nothing opens.
    void unreadableBuyNowAnswer()
    {
        m_backend.onJson("POST", kAdd, Json{{"status", 1}, {"message", "ok"}, {"cart", "broken"}});
        CartBottomSheetWidget *sheet = openSheet(record(baseRecord(301)));
        QTest::mouseClick(sheet->buyNowButton(), Qt::LeftButton);
        // The error may already show or still wait behind another toast, so either state ends the
        // wait.
        QTRY_VERIFY(m_nav->toastHost()->pendingCount() > 0 ||
                    m_nav->toastHost()->currentMessage() == getTranslated("buy_now_answer_unreadable"));
        QTRY_COMPARE(m_nav->overlayCount(), 0);
        QCOMPARE(m_nav->depth(), 1);
    }

    void guestBuyNowNeedsSignIn()
    {
        // Guest checkout is switched off in the shared configuration before the sheet opens, and
        // switched on again at the end because the configuration outlives this test.
        setGuestCheckout(0);
        m_backend.onJson("POST", kAdd, Json{{"status", 1}, {"message", "Added"}});
        CartBottomSheetWidget *sheet = openSheet(record(baseRecord(307)));
        QTest::mouseClick(sheet->buyNowButton(), Qt::LeftButton);
        QVERIFY(qobject_cast<NotLoggedInBottomSheetWidget *>(m_nav->topOverlay()));
        // The sign-in sheet lies over the cart sheet, which stays open beneath it. That is why the
        // same cart sheet can be used again once the upper one is closed.
        QCOMPARE(m_nav->overlayCount(), 2);
        QCOMPARE(m_backend.countTo(kAdd), 0);
        // Adding to the cart is still open to the guest.
        m_nav->closeOverlay(m_nav->topOverlay());
        QTest::mouseClick(sheet->addToCartButton(), Qt::LeftButton);
        QTRY_COMPARE(m_backend.countTo(kAdd), 1);
        setGuestCheckout(1);
    }

    void restockByAGuest()
    {
        Json json = baseRecord(308);
        json["current_stock"] = 0;
        CartBottomSheetWidget *sheet = openSheet(record(json));
        // There are no variants here, so the product's own stock of 0 is enough to bring up the
        // restock button.
        QCOMPARE(sheet->actionArea(), static_cast<QWidget *>(sheet->restockButton()));
        QTest::mouseClick(sheet->restockButton(), Qt::LeftButton);
        QCOMPARE(m_nav->toastHost()->currentMessage(), getTranslated("to_request_the_restock"));
        QTRY_COMPARE(m_nav->overlayCount(), 0);
        QCOMPARE(m_backend.countTo(kRestock), 0);
    }

    void restockByACustomer()
    {
        // The token must be stored before the restock button is tapped; without it the tap ends as
        // in restockByAGuest, with a toast and no request.
        QCoro::waitFor(sl.get<AuthServiceInterface>()->saveUserToken(QStringLiteral("token-9")));
        m_backend.onJson("POST", kRestock, Json{{"status", 1}, {"message", "We will tell you"}});
        const ProductDetailsModel shirt = record(shirtRecord());
        // The controller needs the page's record, since a successful request adds the variant's
        // name to restock_requested_list there. The local copy, shirt, stays as it was, so the
        // sheet is reopened from the controller's record.
        details()->productDetailsModel = shirt;
        CartBottomSheetWidget *sheet = openSheet(shirt);
        QTest::mouseClick(sheet->optionChip(0, 1), Qt::LeftButton); // Red XL: sold out
        QVERIFY(sheet->restockButton()->hasOnTap());
        QTest::mouseClick(sheet->restockButton(), Qt::LeftButton);
        QTRY_COMPARE(m_nav->overlayCount(), 0);
        QCOMPARE(m_backend.countTo(kRestock), 1);
        QCOMPARE(details()->productDetailsModel->restock_requested_list,
                 QStringList{QStringLiteral("Red-XL-CottonBlend")});
        // Opened again on the page's record: the request shows as made.
        CartBottomSheetWidget *again = openSheet(*details()->productDetailsModel);
        QTest::mouseClick(again->optionChip(0, 1), Qt::LeftButton);
        QCOMPARE(again->restockButton()->buttonLabel(), getTranslated("restock_requested"));
        // Without a tap handler the button cannot send the same request twice.
        QVERIFY(!again->restockButton()->hasOnTap());
        m_nav->closeOverlay(again);
    }

    // The shopper closes the sheet before the answer: the answer closes nothing else.
    void dismissedSheetLeavesThePage()
    {
        FakeResponse slow = FakeResponse::json(Json{{"status", 1}, {"message", "Added"}});
        // The delay keeps the request running while the sheet is closed; the check of
        // addToCartLoading() after the click confirms that it has started.
        slow.delayMs = 150;
        m_backend.on("POST", kAdd, [slow](const RecordedRequest &) { return slow; });
        QWidget *page = m_nav->topPage();
        CartBottomSheetWidget *sheet = openSheet(record(baseRecord(309)));
        QTest::mouseClick(sheet->addToCartButton(), Qt::LeftButton);
        QVERIFY(cart()->addToCartLoading());
        m_nav->closeOverlay(sheet);
        QTRY_VERIFY(!cart()->addToCartLoading());
        // If the answer closed whatever lay on top instead of its own sheet, it would now hit the
        // page. Depth and page pointer together show that the same page is still there.
        QCOMPARE(m_nav->depth(), 1);
        QCOMPARE(m_nav->topPage(), page);
    }

private:
    // Looked up anew on each call through the current context, so it works only between attach()
    // in init() and the reset in cleanup().
    CartController *cart() { return navigatorKey.currentContext()->read<CartController>(); }
    ProductDetailsController *details() { return navigatorKey.currentContext()->read<ProductDetailsController>(); }

    // open() can return null, as the check shows. Stopping here spares the tests a null check of
    // their own before they use the sheet.
    CartBottomSheetWidget *openSheet(const ProductDetailsModel &product)
    {
        CartBottomSheetWidget *sheet = CartBottomSheetWidget::open(product);
        if (!sheet)
            qFatal("The sheet did not open");
        return sheet;
    }

    // Changes one field on a copy of the current configuration, or of a default one if none is
    // loaded, and stores the whole back. The other settings are kept.
    void setGuestCheckout(int value)
    {
        SplashController *splash = navigatorKey.currentContext()->read<SplashController>();
        ConfigModel config = splash->configModel.value_or(ConfigModel());
        config.guest_checkout = value;
        splash->configModel = config;
    }

    FakeBackend m_backend;
    // Created in init() and deleted in cleanup(), so pointers to pages and sheets must not be kept
    // from one test to the next.
    Navigator *m_nav = nullptr;
};

// The .moc include that follows is required because a class with Q_OBJECT is defined in this
// source file and not in a header.
QORVEL_TEST_MAIN(TestProductSheet)
#include "tst_product_sheet.moc"
