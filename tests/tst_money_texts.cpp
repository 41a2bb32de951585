// No amount on a screen shows more decimals than the shop's setting: the views that show
// money, built offscreen from records whose amounts have more places than any shop shows
// (19.987, 12.345 %, a conversion at 1310.5 over 3), painted, and every number they draw
// read back. A view that writes an amount without PriceConverter (a raw double, an
// unrounded sum) shows its extra places here.
#include "fake_backend.h"
#include "helper/json_full.h"
#include "money_testing.h"
#include "painted_texts.h"
#include "screen_test_program.h"
#include "test_env.h"

#include "app_context.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/widget_style.h"
#include "di_container.h"
#include "features/cart/cart_routes.h"
#include "features/cart/controllers/cart_controller.h"
#include "common/models/cart_model.h"
#include "features/cart/screens/cart_screen.h"
#include "features/clearance_sale/widgets/clearance_sale_card.h"
#include "common/models/coupon_model.h"
#include "features/home/widgets/shop_again_from_recent_store_widget.h"
#include "features/installment/widgets/installment_parts.h"
#include "features/installment/widgets/installment_product_card.h"
#include "features/offline_payment/screens/offline_payment_screen.h"
#include "features/order/widgets/order_widget.h"
#include "features/order_details/widgets/order_amount_calculation.h"
#include "features/order_details/widgets/order_details_widget.h"
#include "features/home/widgets/aster_theme/order_again_list_view_widget.h"
#include "features/product/widgets/product_widget.h"
#include "features/product/widgets/slider_product_widget.h"
#include "features/product_details/widgets/cart_bottom_sheet_widget.h"
#include "features/product_details/widgets/choose_shipping_method_dialog.h"
#include "features/product_details/widgets/product_title_widget.h"
#include "features/restock/widgets/restock_list_item_widget.h"
#include "features/review/widgets/order_details_card.h"
#include "features/shop/widgets/shop_coupon_item_widget.h"
#include "features/splash/controllers/splash_controller.h"
#include "features/wallet/widgets/transaction_widget.h"
#include "features/wallet/widgets/wallet_bonus_widget.h"
#include "features/wishlist/widgets/wish_list_widget.h"

#include <QRegularExpression>

namespace {

// `with`: what the record reads with besides its JSON (a cart line's configuration).
template<typename T, typename... With>
T recordOf(const Json &json, const With &...with)
{
    // The optional is empty when the JSON can't be read as a `T`. That is a mistake in the test's
    // own data, so qFatal prints the JSON and ends the program instead of letting a view be built
    // from a half-filled record.
    const std::optional<T> record = readRecord<T>(json, with...);
    if (!record)
        qFatal("unreadable record in a test case: %s", json.dump().c_str());
    return *record;
}

// The base price 19.987 becomes 19.987 × 1310.5 / 3 = 8730.98783… in the chosen currency, so it
// overruns even three places when it isn't rounded. The 12.345 percent has three places of its
// own. `clearance_sale` is null here, and clearanceProductJson fills it in.
Json productJson()
{
    return {{"id", 7},
            {"name", "Desk lamp"},
            {"slug", "desk-lamp-7"},
            {"product_type", "physical"},
            {"thumbnail_full_url", nullptr},
            {"unit_price", 19.987},
            {"discount", 12.345},
            {"discount_type", "percent"},
            {"current_stock", 5},
            {"rating", Json::array()},
            {"reviews_count", 0},
            {"clearance_sale", nullptr}};
}

// Works on its own copy of productJson and replaces the null sale with a flat 2.6754, an amount of
// money where the plain product has a percentage.
Json clearanceProductJson()
{
    Json json = productJson();
    json["clearance_sale"] = {{"discount_amount", 2.6754}, {"discount_type", "flat"}};
    return json;
}

// The `type` of each variation repeats an option of `choice_1` ("M", "XL"), so keep the two lists
// in step. The variations have different prices, 19.987 and 24.4449, both with more than two
// places.
Json detailsJson()
{
    return {{"id", 7},
            {"name", "Desk lamp"},
            {"product_type", "physical"},
            {"unit_price", 19.987},
            {"tax", 7.1255},
            {"tax_model", "exclude"},
            {"discount", 12.345},
            {"discount_type", "percent"},
            {"current_stock", 9},
            {"minimum_order_qty", 1},
            {"variant_product", 1},
            {"attributes", Json::array()},
            {"purchase_price", 10.5},
            {"request_status", 1},
            {"shipping_cost", 0},
            {"choice_options", Json::array({{{"name", "choice_1"}, {"title", "Size"}, {"options", {"M", "XL"}}}})},
            {"variation",
             Json::array({{{"type", "M"}, {"price", 19.987}, {"sku", "M"}, {"qty", 3}},
                          {{"type", "XL"}, {"price", 24.4449}, {"sku", "XL"}, {"qty", 3}}})}};
}

// The configuration of a shop that shows `decimals` places (absent when negative) and
// converts its base prices into the chosen currency at 1310.5 over the USD rate of 3, so
// that a converted amount has ever more places until it is rounded.
void configureShop(int decimals)
{
    // `decimal_point_settings` is left out altogether for a negative argument, not written as -1,
    // so the config is read as one from a shop that never set it.
    Json config = {{"unit", Json::array()}, {"currency_model", "multi_currency"}, {"currency_symbol_position", "left"}};
    if (decimals >= 0)
        config["decimal_point_settings"] = decimals;
    config["currency_list"] = Json::array({{{"id", 1}, {"code", "USD"}, {"symbol", "US$"}, {"exchange_rate", 3}},
                                           {{"id", 2}, {"code", "IQD"}, {"symbol", "$"}, {"exchange_rate", 1310.5}}});
    // Needs a current context on navigatorKey, so init() has to have made the navigator first.
    // Call it before building views, so that they find the currency and the places already set.
    auto *splash = navigatorKey.currentContext()->read<SplashController>();
    splash->configModel = recordOf<ConfigModel>(config);
    // Picked by position: the dollar has to stay first in `currency_list` and the converted
    // currency second, or the rate turns upside down.
    splash->usdCurrency = splash->configModel->currency_list->at(0);
    splash->myCurrency = splash->configModel->currency_list->at(1);
}

// The numbers in `text` that have a fractional part, with their places: "$1,234.567"
// gives {"1,234.567", 3}.
QList<std::pair<QString, int>> fractions(const QString &text)
{
    // A fraction needs a digit before the point and one after it. Commas are taken in so that a
    // grouped number is reported whole: "$1,234" gives nothing, "$0.50" gives {"0.50", 2}. Zeros
    // at the end count as places too.
    static const QRegularExpression number(QStringLiteral("\\d[\\d,]*\\.(\\d+)"));
    QList<std::pair<QString, int>> found;
    for (const QRegularExpressionMatch &match : number.globalMatch(text))
        found.append({match.captured(0), int(match.capturedLength(1))});
    return found;
}

} // namespace

// Qt Test calls initTestCase once, then init and cleanup around every data row, so each decimals
// setting gets a new navigator while the backend is shared by all rows.
class TestMoneyTexts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Switched off before any view exists, so that what is painted doesn't depend on how far
        // an animation has got.
        WidgetStyle::setAnimationsEnabledForTesting(false);
        // The backend has to be running before the program starts, because the program is handed
        // it on the next lines.
        QVERIFY(m_backend.start());
        QString error;
        QVERIFY2(ScreenTestProgram::start(m_backend, &error), qPrintable(error));
    }

    void init()
    {
        m_nav = ScreenTestProgram::freshNavigator(m_backend);
        m_nav->resize(420, 800);
        m_nav->show();
    }

    void cleanup()
    {
        // Also frees a view whose check failed: QVERIFY2 returns from the test before the loop's
        // own delete, but by then the view is a child of the navigator. The key is reset after the
        // navigator is gone, ready for the next row.
        delete m_nav;
        navigatorKey.reset();
    }

    void noAmountShowsMoreDecimalsThanTheShop_data()
    {
        // Each row runs the whole list of views again. Zero is the strictest, as any fraction at
        // all fails there; three still catches the four-place amounts and unrounded conversions.
        QTest::addColumn<int>("decimals"); // -1: the setting is absent (one place)
        QTest::newRow("0 decimals") << 0;
        QTest::newRow("absent: 1 decimal") << -1;
        QTest::newRow("2 decimals") << 2;
        QTest::newRow("3 decimals") << 3;
    }

    void noAmountShowsMoreDecimalsThanTheShop()
    {
        QFETCH(int, decimals);
        configureShop(decimals);
        // The limit the painted numbers are held to. Only the absent setting differs from the
        // row's own number: -1 becomes one place.
        const int places = decimals < 0 ? 1 : decimals;

        const Product product = recordOf<Product>(productJson());
        const Product clearance = recordOf<Product>(clearanceProductJson());
        const ProductDetailsModel details = recordOf<ProductDetailsModel>(detailsJson());

        // The text names the view in failure messages. The widgets have no parent yet; the loop at
        // the end gives each one to the navigator, checks it and deletes it.
        std::vector<std::pair<QString, QWidget *>> views;
        views.emplace_back("product card", new ProductWidget(product, 0, false));
        views.emplace_back("compact product card", new ProductWidget(clearance, 1, true));
        views.emplace_back("slider card", new SliderProductWidget(product, true));
        views.emplace_back("clearance card", new ClearanceSaleWidget(clearance, false));
        views.emplace_back("wishlist row",
                           new WishListWidget(recordOf<WishlistModel>(
                               {{"product_id", 7},
                                {"product_full_info",
                                 {{"id", 7}, {"name", "Desk lamp"}, {"unit_price", 19.987}, {"discount", 12.345},
                                  {"discount_type", "percent"}}}})));
        views.emplace_back("restock row", new RestockListItemWidget(
                                              recordOf<Data>({{"id", 1}, {"product_id", 7}, {"product", productJson()}}),
                                              0, 0));
        // The percentage is held to the shop's places just like money, since the check looks at
        // every number in a text: 12.3456 drawn as it stands fails in all four rows.
        views.emplace_back("percentage coupon",
                           new ShopCouponItem(recordOf<Coupons>({{"coupon_type", "discount_on_purchase"},
                                                                 {"code", "SAVE"},
                                                                 {"discount", 12.3456},
                                                                 {"min_purchase", 10.0049},
                                                                 {"discount_type", "percentage"}})));
        // The same widget with the discount as money, so that 7.1255 has to be converted and
        // rounded instead of being followed by a percent sign.
        views.emplace_back("amount coupon",
                           new ShopCouponItem(recordOf<Coupons>({{"coupon_type", "discount_on_purchase"},
                                                                 {"code", "FLAT"},
                                                                 {"discount", 7.1255},
                                                                 {"min_purchase", 100},
                                                                 {"discount_type", "amount"}})));
        // A tiny price: 0.00049 × 1310.5 / 3 is 0.21404…, which is below one unit of the currency
        // and still has many places until it is rounded.
        views.emplace_back("shop again", new ShopAgainFromRecentStoreWidget(recordOf<ShopAgainFromRecentStoreModel>(
                                             {{"unit_price", 0.00049}, {"reviews_count", 0}})));
        ReviewedOrderLine line;
        line.price = 19.987_money;
        line.tax = 7.1255_money;
        line.discount = 1.0049_money;
        line.qty = 2;
        line.product = product;
        views.emplace_back("order line", new OrderDetails(line));
        const Json orderJson = {{"id", 100045},          {"order_status", "pending"}, {"order_amount", 19.987},
                                {"discount_amount", 1.0049}, {"shipping_cost", 2.6754},  {"extra_discount", 12.345},
                                {"created_at", "2026-05-10T08:30:00"}};
        views.emplace_back("order card", new OrderWidget(recordOf<Orders>(orderJson), nullptr));
        // Starts from a copy of the plain order, so both cards share their amounts. With the type
        // changed to percent, the extra discount of 12.345 is no longer a sum of money but a rate.
        Json tillJson = orderJson;
        tillJson["order_type"] = "POS";
        tillJson["extra_discount_type"] = "percent";
        tillJson["details"] = Json::array({Json{{"qty", 3}, {"price", 19.987}, {"tax", 7.1255}, {"discount", 1.0049}}});
        views.emplace_back("till order card", new OrderWidget(recordOf<Orders>(tillJson), nullptr));
        // The order's page: its amounts from its lines, and a till order's paid and change.
        {
            Json paidTill = tillJson;
            paidTill["paid_amount"] = 100.0049;
            const Orders till = recordOf<Orders>(paidTill);
            OrderDetailsModel detailsLine;
            detailsLine.price = 19.987_money;
            detailsLine.qty = 3;
            detailsLine.tax = 7.1255_money;
            detailsLine.discount = 1.0049_money;
            const std::vector<OrderDetailsModel> lines{detailsLine};
            // Sums are where places creep back in: three pieces at 19.987 make 59.961 before tax
            // and discount, and 26192.9635 once converted, so rounding the unit price alone
            // wouldn't be enough.
            views.emplace_back("order amounts", new OrderAmountCalculation(OrderDetailsAmounts::of(lines, till), till));
            // A line's card: its price, its tax and its discount tag.
            OrderDetailsWidget::Params card;
            card.line = detailsLine;
            card.line.product_details = product;
            // productJson has no tax model, so it is set here. The product has to be assigned
            // first, because this line reaches through `product_details`.
            card.line.product_details->tax_model = QStringLiteral("exclude");
            views.emplace_back("order line card", new OrderDetailsWidget(card));
            views.emplace_back("order again card", new OrderAgainCard(till));
        }
        views.emplace_back("product title", new ProductTitleWidget(details, ProductTitleWidget::Counts{}));
        // Instalment amounts are whole numbers: the shop's places are added, never more.
        const InstallmentAgreement plan = recordOf<InstallmentAgreement>(
            {{"id", 1}, {"order_id", 5}, {"total_price", 1302}, {"paid_amount", 434.4}, {"remaining_amount", "868"},
             {"next_installment", {{"number", 3}, {"amount", 217}, {"due_date", "2026-01-01"}}}});
        views.emplace_back("instalment plan card", new InstallmentAgreementCard(plan));
        // Dereferenced without a check, so the plan's JSON has to keep its `next_installment`.
        views.emplace_back("instalment payment", new InstallmentScheduleRow(*plan.next_installment));
        const InstallmentPreview offer = recordOf<InstallmentPreview>(
            {{"available", true}, {"percentage", "10"}, {"months", 3}, {"monthly_amount", 36}});
        views.emplace_back("instalment offer", new InstallmentProductCard(offer, 99.987_money, true));
        views.emplace_back("cart sheet", new CartBottomSheetWidget(details));
        // The cost arrives as text, "2.6754". The callback does nothing because the dialog is only
        // painted and no method is ever chosen.
        views.emplace_back("shipping methods",
                           new ChooseShippingMethodDialog(
                               {recordOf<ShippingMethodModel>({{"id", 1}, {"title", "Express"}, {"cost", "2.6754"},
                                                               {"duration", "2 days"}})},
                               CartModelBody{}, {}, {}, [](const CheckoutArgs &) {}));
        views.emplace_back("offline payment", new OfflinePaymentScreen(OfflinePaymentArgs{19.987_money, {}}));
        views.emplace_back("wallet entry", new TransactionWidget(recordOf<WalletTransactioList>(
                                                                     {{"credit", 19.987},
                                                                      {"debit", 0},
                                                                      {"admin_bonus", 1.0049},
                                                                      {"balance", 100.0049},
                                                                      {"transaction_type", "add_fund"},
                                                                      {"created_at", "2026-05-10T08:30:00"}}),
                                                                 true));
        views.emplace_back("wallet offer", new WalletBonusCard(recordOf<BonusList>({{"title", "Ten more"},
                                                                                    {"bonus_type", "fixed"},
                                                                                    {"bonus_amount", 7.1255},
                                                                                    {"min_add_money_amount", 100.0049},
                                                                                    {"max_bonus_amount", 10},
                                                                                    {"is_active", true}})));

        // The cart page: a line with its own shipping and excluded tax, a shop under its
        // minimum on its way to free delivery, and the total.
        runController<CartController>()->cartList = {recordOf<CartModel>(
            {{"id", 1},
             {"product_id", 7},
             {"name", "Desk lamp"},
             {"seller_id", 4},
             {"seller_is", "seller"},
             {"price", 19.987},
             {"quantity", 2},
             {"discount", 1.0049},
             {"tax", 7.1255},
             {"tax_model", "exclude"},
             {"cart_group_id", "g-1"},
             {"shop_info", "Lamps"},
             {"shipping_cost", "2.6754"},
             {"shipping_type", "product_wise"},
             {"product_type", "physical"},
             {"minimum_order_amount_info", 500.0049},
             {"free_delivery_order_amount",
              {{"status", 1}, {"percentage", 40}, {"shipping_cost_saved", 1.0049}, {"amount_need", 12.3456}}},
             {"is_checked", 1}},
            nullptr)};
        // The cart line isn't passed to the screen but put in the controller, so the list has to
        // be filled before this. Two pieces at 19.987 come to 39.974, far under the shop's minimum
        // of 500.0049.
        views.emplace_back("cart page", new CartScreen(CartArgs{true}));

        for (const auto &[name, view] : views) {
            // setParent hides a widget, so show() has to come after it.
            view->setParent(m_nav);
            // A widget without a layout may have no valid size hint (a height of -1). The floor of
            // 120 gives it room to paint its texts.
            view->resize(400, std::max(view->sizeHint().height(), 120));
            view->show();
            const QStringList texts = paintedTexts(view);
            // Joined only for the next check, which keeps the test from passing on a view that
            // painted nothing: with no texts there would be no number to refuse.
            const QString all = texts.join(QLatin1Char('\n'));
            // Each of these views shows at least one amount in the chosen currency.
            QVERIFY2(all.contains(QLatin1Char('$')), qPrintable(name + QStringLiteral(": ") + all));
            for (const QString &text : texts) {
                // A rating (one digit and one place, alone in its text) is no amount.
                if (text.trimmed().size() == 3 && text.trimmed().at(1) == QLatin1Char('.'))
                    continue;
                // A number such as 1.5e+06 has only one place by the count below and would slip
                // through, so exponent notation is refused on its own.
                QVERIFY2(!text.contains(QRegularExpression(QStringLiteral("\\de[+-]?\\d"))), qPrintable(name + ": " + text));
                // The setting is an upper limit, so fewer places pass. "$8,730.99" gives two
                // places: fine for the rows with 2 and 3 decimals, a failure for 0 and for the
                // absent setting.
                for (const auto &[number, shown] : fractions(text)) {
                    QVERIFY2(shown <= places,
                             qPrintable(QStringLiteral("%1: \"%2\" shows %3 in \"%4\"").arg(name, number).arg(shown).arg(text)));
                }
            }
            delete view;
        }
    }

private:
    FakeBackend m_backend;
    Navigator *m_nav = nullptr;
};

// The include after this has to stay: the class with Q_OBJECT is declared in this .cpp, so its moc
// output must be compiled along with it.
QORVEL_TEST_MAIN(TestMoneyTexts)
#include "tst_money_texts.moc"
