// The cart's totals and checkout rules as one pure function, on a fixed clock: which
// check decides, the values checkout receives, and the groups' marks.
#include "money_testing.h"
#include "features/cart/domain/services/cart_rules.h"

#include "helper/json_full.h"
#include "test_env.h"

#include <QTest>

// Builds carts as JSON, turns them into models with the same fromJson readers for each case, and
// checks what CartRules::evaluate returns for them at a fixed time. The helpers supply a harmless
// default line, and each case changes just the fields it is about, so a failing row points to one
// rule. The big table reduces the outcome to a short text and shows which check decides; the other
// cases look at the totals, the groups and their marks, and quantities beyond 64 bits. The cases
// share no state and can run in any order.
Q_DECLARE_METATYPE(Json)

namespace {

// Passed to evaluate in place of the real time, so the vacation rows give the same result on any
// day.
const QDateTime kNow(QDate(2025, 3, 10), QTime(12, 0));

// For example, at(-23) gives 2025-03-09T13:00:00. The text carries no time zone, just as kNow is a
// local time.
QString at(qint64 hoursFromNow)
{
    return kNow.addSecs(hoursFromNow * 3600).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}

// A physical line of 10 (no discount, no tax) in group `group`, checked or not.
Json line(qint64 id, const char *group, bool checked = true, const char *type = "physical")
{
    // The stock of 5 and the minimum of 1 make the default quantity pass; a row needs only a
    // quantity above 5 to fail. There is no minimum order amount, no shop record and no shipping
    // cost until a case adds them.
    return {{"id", id},
            {"product_id", 100 + id},
            {"seller_id", 4},
            {"seller_is", "seller"},
            {"price", 10},
            {"quantity", 1},
            {"discount", 0},
            {"tax", 0},
            {"tax_model", "exclude"},
            {"cart_group_id", group},
            {"shop_info", std::string("Shop ") + group},
            {"shipping_type", "order_wise"},
            {"product", {{"minimum_order_qty", 1}, {"total_current_stock", 5}}},
            {"product_type", type},
            {"is_checked", checked ? 1 : 0}};
}

// Works on its own copy, so a base line can be reused. Only top-level keys are replaced or added:
// a new "product" or "shop" takes the place of the whole old object, with nothing merged.
Json with(Json json, const Json &changes)
{
    for (auto it = changes.begin(); it != changes.end(); ++it)
        json[it.key()] = it.value();
    return json;
}

// The cost is given as text, as the reader must accept it. With checkedItems 0 the group's cost
// stays out of the shipping sum, as the case on totals shows.
Json chosen(const char *group, qint64 checkedItems = 1, const char *cost = "5")
{
    return {{"cart_group_id", group}, {"shipping_method_id", 1}, {"shipping_cost", cost},
            {"is_check_item_exist", checkedItems}};
}

// Keeps the array's order, and the groups' positions are indexes into this list.
std::vector<CartModel> linesOf(const Json &array)
{
    std::vector<CartModel> lines;
    for (const Json &json : array)
        lines.push_back(CartModel::fromJson(JsonValue(json), nullptr));
    return lines;
}

std::vector<ChosenShippingMethodModel> chosenOf(const Json &array)
{
    std::vector<ChosenShippingMethodModel> list;
    for (const Json &json : array)
        list.push_back(ChosenShippingMethodModel::fromJson(JsonValue(json)));
    return list;
}

// Entries by group: {"g-1": 0} offers two methods with the first chosen; -1 none.
std::optional<std::vector<ShippingModel>> entriesOf(const Json &object)
{
    // Null stands for methods not fetched yet, which is not the same input as an empty object, a
    // fetched list with no groups in it.
    if (object.is_null())
        return std::nullopt;
    std::vector<ShippingModel> entries;
    for (auto it = object.begin(); it != object.end(); ++it) {
        ShippingModel entry;
        entry.cartGroupId = QString::fromStdString(it.key());
        entry.shippingMethodList = {ShippingMethodModel{1, QStringLiteral("A"), 5_money, QStringLiteral("2")},
                                    ShippingMethodModel{2, QStringLiteral("B"), 9_money, QStringLiteral("1")}};
        // An index into the two methods above, not a method id: 1 means the second one, "B".
        entry.shippingIndex = it.value().get<int>();
        entries.push_back(std::move(entry));
    }
    return entries;
}

// Pass 0 to switch guest checkout off; the remaining values stay fixed.
CartConfig sellerWise(qint64 guestCheckout = 1)
{
    return CartConfig{true, QStringLiteral("sellerwise_shipping"), QStringLiteral("order_wise"), guestCheckout};
}

// Differs from sellerWise() only in who handles the shipping, so rows that use one or the other
// compare just that.
CartConfig inHouse()
{
    return CartConfig{true, QStringLiteral("inhouse_shipping"), QStringLiteral("order_wise"), 1};
}

// Gives the table one text to compare: two fixed words for the outcomes without a message,
// otherwise the message key, with " + flash" added when the flag is set. No default case, so a new
// kind can be reported by the compiler.
QString outcomeText(const CheckoutOutcome &outcome)
{
    switch (outcome.kind) {
    case CheckoutOutcome::Kind::logIn: return QStringLiteral("log in");
    case CheckoutOutcome::Kind::checkout: return QStringLiteral("checkout");
    case CheckoutOutcome::Kind::message: break;
    }
    return outcome.messageKey + (outcome.flash ? QStringLiteral(" + flash") : QString());
}

} // namespace

Q_DECLARE_METATYPE(CartConfig)

class TestCartRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void checkoutChecks_data();
    void checkoutChecks();
    void valuesHandedToCheckout();
    void totalsCountOnlyWhatTheRulesSay();
    void groupsAndTheirMarks();
    void regroupedCartKeepsEachShopsChoice();
    void linesAreNeverWritten();
    void quantitiesThatDoNotAddUp_data();
    void quantitiesThatDoNotAddUp();
};

// Each row sets up one reason to stop, or a near miss that must still pass. Where a row holds
// several reasons, its outcome shows which check comes first.
void TestCartRules::checkoutChecks_data()
{
    QTest::addColumn<Json>("lines");
    QTest::addColumn<Json>("chosen");
    QTest::addColumn<Json>("entries");
    QTest::addColumn<CartConfig>("config");
    QTest::addColumn<bool>("loggedIn");
    QTest::addColumn<QString>("outcome");

    // Both groups have a method chosen, so the shipping check stays out of the way in rows about
    // something else. An entry for a group that is not in the cart does no harm.
    const Json chosenAll = Json::object({{"g-1", 0}, {"g-2", 0}});
    // Nine pieces against a stock of 5.
    const Json bad = with(line(1, "g-1"), {{"quantity", 9}});
    const Json closed = with(line(1, "g-1"), {{"shop", {{"seller_id", 4}, {"temporary_close", 1}}}});

    QTest::newRow("ready") << Json::array({line(1, "g-1")}) << Json::array() << chosenAll << sellerWise() << false
                           << "checkout";
    // A guest without guest checkout meets the sign-in first, before any other check.
    QTest::newRow("guest, guest checkout off") << Json::array({bad}) << Json::array() << Json(nullptr)
                                               << sellerWise(0) << false << "log in";
    QTest::newRow("customer, guest checkout off") << Json::array({line(1, "g-1")}) << Json::array() << chosenAll
                                                  << sellerWise(0) << true << "checkout";
    // An empty configuration does not send a guest to the sign-in, unlike a configuration with
    // guest checkout off.
    QTest::newRow("no configuration yet") << Json::array({line(1, "g-1")}) << Json::array() << chosenAll
                                          << CartConfig{} << false << "checkout";
    // An empty cart has its own message, different from the one in the last row, where lines exist
    // but none is checked.
    QTest::newRow("empty cart") << Json::array() << Json::array() << chosenAll << sellerWise() << false
                                << "select_at_least_one_product";
    QTest::newRow("checked line over stock") << Json::array({bad}) << Json::array() << chosenAll << sellerWise()
                                             << false << "stock_out_product_in_your_cart";
    // Only checked lines are measured against the stock. The first line is there so that something
    // is checked and the cart can go on to checkout.
    QTest::newRow("unchecked line over stock") << Json::array({line(2, "g-1"), with(bad, {{"is_checked", 0}})})
                                               << Json::array() << chosenAll << sellerWise() << false << "checkout";
    QTest::newRow("digital line over stock") << Json::array({with(bad, {{"product_type", "digital"}})})
                                             << Json::array() << chosenAll << sellerWise() << false << "checkout";
    // Without a product there is no stock figure to compare with, so even 90 pieces pass.
    QTest::newRow("no product: no stock limit") << Json::array({with(line(1, "g-1"), {{"product", nullptr}, {"quantity", 90}})})
                                                << Json::array() << chosenAll << sellerWise() << false << "checkout";
    QTest::newRow("closed for now, checked") << Json::array({closed}) << Json::array() << chosenAll << sellerWise()
                                             << false << "unavailable_shop_product_in_your_cart";
    QTest::newRow("closed for now, unchecked") << Json::array({with(closed, {{"is_checked", 0}}), line(2, "g-2")})
                                               << Json::array() << chosenAll << sellerWise() << false << "checkout";
    // One checked line of a shop whose vacation runs between the two times, given in hours from
    // kNow; negative values lie in the past.
    const auto vacation = [](qint64 startHours, qint64 endHours) {
        return Json::array({with(line(1, "g-1"), {{"shop",
                                                   {{"seller_id", 4},
                                                    {"vacation_status", true},
                                                    {"vacation_start_date", at(startHours).toStdString()},
                                                    {"vacation_end_date", at(endHours).toStdString()}}}})});
    };
    // The end reaches 24 hours further than its date. Ended at 13:00 yesterday, the shop counts as
    // away until 13:00 today, and it is noon; in the next row the end was 11:00, so the extra day
    // is already over.
    QTest::newRow("vacation ended 23 h ago") << vacation(-100, -23) << Json::array() << chosenAll << sellerWise()
                                             << false << "unavailable_shop_product_in_your_cart";
    QTest::newRow("vacation ended 25 h ago") << vacation(-100, -25) << Json::array() << chosenAll << sellerWise()
                                             << false << "checkout";
    // The start is likewise moved 24 hours ahead, so 23 hours before it the shop is already away.
    // At exactly 24 hours, in the next row, it is not yet: the edge itself does not count.
    QTest::newRow("vacation starts in 23 h") << vacation(23, 100) << Json::array() << chosenAll << sellerWise()
                                             << false << "unavailable_shop_product_in_your_cart";
    QTest::newRow("vacation starts in 24 h") << vacation(24, 100) << Json::array() << chosenAll << sellerWise()
                                             << false << "checkout";
    // The window covers kNow with hours to spare on both sides, so only the status can be what
    // lets this cart through.
    Json statusOff = vacation(-10, 10);
    statusOff[0]["shop"]["vacation_status"] = false;
    QTest::newRow("vacation status off") << statusOff << Json::array() << chosenAll << sellerWise() << false
                                         << "checkout";
    // One group without a choice is enough to stop the whole cart, even though the other has one.
    QTest::newRow("seller-wise group without a choice")
        << Json::array({line(1, "g-1"), line(2, "g-2")}) << Json::array() << Json::object({{"g-1", 0}, {"g-2", -1}})
        << sellerWise() << false << "select_all_shipping_method + flash";
    // Missing entries count as no choice made, so checkout waits for the methods instead of
    // passing without them.
    QTest::newRow("seller-wise methods not fetched yet") << Json::array({line(1, "g-1")}) << Json::array()
                                                         << Json(nullptr) << sellerWise() << false
                                                         << "select_all_shipping_method + flash";
    // The group has a physical line, but it is not checked. Only checked physical lines call for a
    // shipping method, so the -1 does not matter.
    QTest::newRow("checked digital beside unchecked physical")
        << Json::array({line(1, "g-1", true, "digital"), line(2, "g-1", false)}) << Json::array()
        << Json::object({{"g-1", -1}}) << sellerWise() << false << "checkout";
    // The first line of a group decides how it ships. Shipped per product, it needs no method for
    // the group.
    QTest::newRow("head ships per product") << Json::array({with(line(1, "g-1"), {{"shipping_type", "product_wise"}})})
                                            << Json::array() << Json::object({{"g-1", -1}}) << sellerWise() << false
                                            << "checkout";
    // With in-house shipping the list of chosen methods decides and not the entries, which are
    // null in both this row and the next. The message comes without the flash that the seller-wise
    // one has.
    QTest::newRow("in-house order-wise, nothing chosen") << Json::array({line(1, "g-1")}) << Json::array()
                                                         << Json(nullptr) << inHouse() << false
                                                         << "select_all_shipping_method";
    QTest::newRow("in-house order-wise, chosen") << Json::array({line(1, "g-1")})
                                                 << Json::array({chosen("all_cart_group")}) << Json(nullptr) << inHouse()
                                                 << false << "checkout";
    QTest::newRow("in-house, digital only") << Json::array({line(1, "g-1", true, "digital")}) << Json::array()
                                            << Json(nullptr) << inHouse() << false << "checkout";
    // The minimum applies to unchecked groups too: g-2 comes to 10 against 25 and stops checkout,
    // although only g-1 is checked. The minimum arrives as text here and as a number in the next
    // rows.
    QTest::newRow("unchecked group under its minimum")
        << Json::array({line(1, "g-1"), with(line(2, "g-2", false), {{"minimum_order_amount_info", "25"}})})
        << Json::array() << chosenAll << sellerWise() << false
        << "some_shop_not_full_fill_minimum_order_amount + flash";
    // 2 x 10 = 20 against a minimum of 20: equal is enough.
    QTest::newRow("minimum met exactly")
        << Json::array({with(line(1, "g-1"), {{"minimum_order_amount_info", 20}, {"quantity", 2}})}) << Json::array()
        << chosenAll << sellerWise() << false << "checkout";
    // The discount is taken off each piece: 2 x (10 - 0.01) = 19.98, just short of 20. Measured
    // before the discount, the group would pass.
    QTest::newRow("minimum by discounted amount")
        << Json::array({with(line(1, "g-1"), {{"minimum_order_amount_info", 20}, {"quantity", 2}, {"discount", 0.01}})})
        << Json::array() << chosenAll << sellerWise() << false
        << "some_shop_not_full_fill_minimum_order_amount + flash";
    QTest::newRow("no minimum given") << Json::array({line(1, "g-1")}) << Json::array() << chosenAll << sellerWise()
                                      << false << "checkout";
    // The same message whichever groups the lines belong to; methods are chosen for both, so
    // nothing else stands in the way.
    QTest::newRow("nothing checked") << Json::array({line(1, "g-1", false), line(2, "g-2", false)}) << Json::array()
                                     << chosenAll << sellerWise() << false << "please_select_items";
}

// QFETCH declares locals named after the columns, so "chosen" in this function is the row's JSON
// and not the helper above.
void TestCartRules::checkoutChecks()
{
    QFETCH(Json, lines);
    QFETCH(Json, chosen);
    QFETCH(Json, entries);
    QFETCH(CartConfig, config);
    QFETCH(bool, loggedIn);
    QFETCH(QString, outcome);
    const CartSummary summary =
        CartRules::evaluate(linesOf(lines), chosenOf(chosen), entriesOf(entries), config, loggedIn, kNow);
    QCOMPARE(outcomeText(summary.outcome), outcome);
}

void TestCartRules::valuesHandedToCheckout()
{
    // Shop A: 2 x 100 less 10, tax 5 excluded, a chosen method of 15 that free delivery
    // saves; shop B: one digital line of 30.
    const Json a = with(line(1, "g-a"), {{"price", 100},
                                         {"quantity", 2},
                                         {"discount", 10},
                                         {"tax", 5},
                                         {"free_delivery_order_amount",
                                          {{"status", 1}, {"percentage", 40}, {"shipping_cost_saved", 15}}}});
    // The tax of 3 is marked as included, so it must not show up in the tax or in the total.
    const Json b = with(line(2, "g-b", true, "digital"), {{"price", 30}, {"tax", 3}, {"tax_model", "include"}});
    const CartSummary summary =
        CartRules::evaluate(linesOf(Json::array({a, b})), chosenOf(Json::array({chosen("g-a", 1, "15")})),
                            entriesOf(Json::object({{"g-a", 0}})), sellerWise(), true, kNow);
    QCOMPARE(summary.outcome.kind, CheckoutOutcome::Kind::checkout);
    const CheckoutArgs &args = summary.outcome.args;
    // (100 - 10) x 2 = 180 for shop A plus 30 for shop B. The amount already has the discount
    // taken off; the 20 below only reports it.
    QCOMPARE(args.amount, 210_money);
    // The chosen 15 less the 15 saved. The progress of 40 percent does not reduce what is saved.
    QCOMPARE(args.shippingFee, 0_money);
    QCOMPARE(args.discount, 20_money);
    // 5 for each of the two pieces, which brings the total to 210 + 10 + 0 = 220.
    QCOMPARE(args.tax, 10_money);
    // Both flags can be true at once: this one asks whether some group is digital throughout, the
    // next whether there is a physical line somewhere.
    QVERIFY(args.onlyDigitalGroup);
    QVERIFY(args.hasPhysical);
    QCOMPARE(args.quantity, qint64(3));
    QCOMPARE(summary.total(), 220_money);

    // Two shops of physical lines: no digital group; a third, digital only, makes one.
    const CartSummary two = CartRules::evaluate(linesOf(Json::array({line(1, "g-1"), line(2, "g-2")})), {},
                                                entriesOf(Json::object({{"g-1", 0}, {"g-2", 1}})), sellerWise(), true,
                                                kNow);
    QVERIFY(!two.outcome.args.onlyDigitalGroup);
    QVERIFY(two.outcome.args.hasPhysical);
    // The digital group g-3 has no entry and needs none, so it does not hold up the checkout.
    const CartSummary three = CartRules::evaluate(
        linesOf(Json::array({line(1, "g-1"), line(2, "g-2"), line(3, "g-3", true, "digital")})), {},
        entriesOf(Json::object({{"g-1", 0}, {"g-2", 1}})), sellerWise(), true, kNow);
    QVERIFY(three.outcome.args.onlyDigitalGroup);

    // All digital: no chosen cost, the lines' own costs still count.
    const CartSummary digital = CartRules::evaluate(
        linesOf(Json::array({with(line(1, "g-1", true, "digital"), {{"shipping_cost", "2.5"}})})),
        chosenOf(Json::array({chosen("g-1", 1, "15")})), std::nullopt, sellerWise(), true, kNow);
    // The line's own 2.5 alone; adding the chosen 15 would give 17.5.
    QCOMPARE(digital.outcome.args.shippingFee, 2.5_money);
    QVERIFY(!digital.outcome.args.hasPhysical);
    QVERIFY(digital.outcome.args.onlyDigitalGroup);
}

void TestCartRules::totalsCountOnlyWhatTheRulesSay()
{
    const Json lines = Json::array({
        // Checked, order-wise but with a cost of its own: the cost counts.
        with(line(1, "g-1"), {{"price", 12.5}, {"shipping_cost", "1.25"}, {"tax", 0.5}}),
        // Included tax is inside the price.
        with(line(2, "g-1"), {{"tax", 7}, {"tax_model", "include"}}),
        // Unchecked: nothing of it counts but its group's amount.
        with(line(3, "g-2", false), {{"price", 1000}, {"shipping_cost", 9}}),
    });
    // The leading colons reach the helper, because the variable being declared already hides its
    // name. g-2 reports no checked item, so its 8 must not be counted.
    const Json chosen = Json::array({::chosen("g-1", 1, "4.5"), ::chosen("g-2", 0, "8")});
    const CartSummary summary = CartRules::evaluate(linesOf(lines), chosenOf(chosen), std::nullopt, sellerWise(), true, kNow);
    // 12.5 + 10 from the two checked lines. Only the first adds tax, 0.5, as the 7 of the second
    // is inside its price.
    QCOMPARE(summary.amount, 22.5_money);
    QCOMPARE(summary.tax, 0.5_money);
    // The chosen 4.5 of g-1 plus the first line's own 1.25. Together with amount and tax that
    // makes 22.5 + 0.5 + 5.75 = 28.75.
    QCOMPARE(summary.shippingAmount, 5.75_money);
    QCOMPARE(summary.quantity, qint64(2));
    QCOMPARE(summary.total(), 28.75_money);
    QCOMPARE(summary.groups.size(), size_t(2));
    // A group's amount includes its unchecked lines, unlike the cart's. The minimum order check
    // relies on this, since it also covers groups with nothing checked.
    QCOMPARE(summary.groups[1].amount, 1000_money);

    // Free delivery on with a checked line saves whatever its progress; off, nothing.
    const Json free = Json::array({with(line(1, "g-1"), {{"free_delivery_order_amount",
                                                            {{"status", "1"}, {"percentage", 10}, {"shipping_cost_saved", 3}}}}),
                                   with(line(2, "g-2", false), {{"free_delivery_order_amount",
                                                                  {{"status", 1}, {"shipping_cost_saved", 6}}}}),
                                   with(line(3, "g-3"), {{"free_delivery_order_amount",
                                                          {{"status", 0}, {"shipping_cost_saved", 7}}}})});
    // Only the 3 of g-1 is left: the 6 of g-2 has no checked line and the 7 of g-3 has its status
    // off. The status may be the text "1" or the number 1.
    const CartSummary saved = CartRules::evaluate(linesOf(free), {}, std::nullopt, sellerWise(), true, kNow);
    QCOMPARE(saved.freeDelivery, 3_money);
    QVERIFY(saved.groups[0].showsFreeDelivery);
    QVERIFY(!saved.groups[1].showsFreeDelivery);
    QVERIFY(!saved.groups[2].showsFreeDelivery);
}

void TestCartRules::groupsAndTheirMarks()
{
    // The groups are interleaved on purpose, so that collecting only neighbouring lines would
    // split g-1 and g-2.
    const Json lines = Json::array({
        line(1, "g-1"),
        with(line(2, "g-2", false), {{"minimum_order_amount_info", 50}}),
        line(3, "g-1", false),
        line(4, "g-3", true, "digital"),
        line(5, "g-2", false),
    });
    const CartSummary summary = CartRules::evaluate(linesOf(lines), {}, entriesOf(Json::object({{"g-1", -1}})),
                                                    sellerWise(), true, kNow);
    QCOMPARE(summary.groups.size(), size_t(3));
    QCOMPARE(summary.groups[0].positions, (std::vector<int>{0, 2}));
    QCOMPARE(summary.groups[1].positions, (std::vector<int>{1, 4}));
    QCOMPARE(summary.groups[2].positions, (std::vector<int>{3}));
    // Takes a position in the cart, not a line id, and gives a pointer into the summary's own
    // groups. It is therefore valid only as long as the summary lives.
    QCOMPARE(summary.groupOf(4), &summary.groups[1]);

    // One of its two lines is checked: enough for isGroupItemChecked, not for isGroupChecked. That
    // one physical line already makes the group want a method, and its entry holds -1.
    const CartGroup &partly = summary.groups[0];
    QVERIFY(partly.isGroupItemChecked);
    QVERIFY(!partly.isGroupChecked);
    QVERIFY(partly.offersMethodChoice);
    QVERIFY(partly.wantsMethod);
    QVERIFY(partly.attention);

    // Nothing checked, under its minimum: marked, whatever its shipping.
    const CartGroup &under = summary.groups[1];
    QVERIFY(!under.isGroupItemChecked);
    // Two unchecked lines of 10 make 20, short of 50. With nothing checked no method is wanted, so
    // here the attention mark comes from the minimum.
    QVERIFY(under.failsMinimum);
    QCOMPARE(under.minimum, std::optional<Money>(50_money));
    QVERIFY(!under.wantsMethod);
    QVERIFY(under.attention);

    // Digital only: no chooser; checked but no entry, so still marked for attention.
    const CartGroup &digital = summary.groups[2];
    QVERIFY(digital.isGroupChecked);
    QVERIFY(!digital.offersMethodChoice);
    QVERIFY(!digital.wantsMethod);
    QVERIFY(digital.attention);
    // g-1 counts as checked with only one of its lines ticked, and g-3 is the other. g-2 is
    // physical as well but has nothing checked, so it is in neither count.
    QCOMPARE(summary.checkedGroups, 2);
    QCOMPARE(summary.physicalGroups, 1);
}

void TestCartRules::regroupedCartKeepsEachShopsChoice()
{
    // The methods were fetched for g-1 then g-2; a line went and the cart now starts with
    // g-2. Each group still finds its own entry.
    const auto entries = entriesOf(Json::object({{"g-1", -1}, {"g-2", 1}}));
    const CartSummary summary = CartRules::evaluate(linesOf(Json::array({line(2, "g-2"), line(3, "g-3")})), {}, entries,
                                                    sellerWise(), true, kNow);
    // Matched by place, g-2 would get the -1 of g-1 and ask for a method again. Matched by group
    // id it finds its own choice, while g-3 has no entry and is the one that stops checkout.
    QVERIFY(!summary.groups[0].wantsMethod);
    QVERIFY(summary.groups[1].wantsMethod);
    QCOMPARE(outcomeText(summary.outcome), QStringLiteral("select_all_shipping_method + flash"));
}

// The marks belong to the groups in the summary. The models have flags of the same names, and
// these must keep their values after evaluate has run, so a caller may reuse the list.
void TestCartRules::linesAreNeverWritten()
{
    const std::vector<CartModel> lines = linesOf(Json::array({line(1, "g-1"), line(2, "g-1")}));
    const CartSummary summary = CartRules::evaluate(lines, {}, std::nullopt, sellerWise(), true, kNow);
    QVERIFY(summary.groups[0].isGroupChecked);
    QVERIFY(!lines[0].isGroupChecked);
    QVERIFY(!lines[0].isGroupItemChecked);
}

void TestCartRules::quantitiesThatDoNotAddUp_data()
{
    // The lines' quantities (numbers or their texts) with "+" after a checked one.
    QTest::addColumn<Json>("quantities");
    // One flag for each quantity, at the same index.
    QTest::addColumn<QList<bool>>("checked");
    QTest::addColumn<bool>("reads");         // the cart as an answer
    QTest::addColumn<QString>("quantity");   // summed by the rules; empty: not held
    QTest::addColumn<QString>("amount");     // of the checked lines at 10 each

    const Json max = 9223372036854775807LL;
    // Written as a subtraction because 9223372036854775808 does not fit the type before the minus
    // sign is applied.
    const Json min = -9223372036854775807LL - 1;
    QTest::newRow("the largest alone") << Json::array({max}) << QList<bool>{true} << true
                                       << "9223372036854775807" << "92233720368547758070";
    // One past the largest 64-bit value. The quantity is given up, while the amount still comes
    // out exactly as ten times the true sum.
    QTest::newRow("the largest and one more") << Json::array({max, 1}) << QList<bool>{true, true} << false << ""
                                              << "92233720368547758080";
    QTest::newRow("the largest as text and one more") << Json::array({"9223372036854775807", "1"})
                                                      << QList<bool>{true, true} << false << ""
                                                      << "92233720368547758080";
    // Unchecked, the second line counts in no sum yet, but a tick would bring it in.
    QTest::newRow("the largest and one more unchecked") << Json::array({max, 1}) << QList<bool>{true, false} << false
                                                        << "9223372036854775807" << "92233720368547758070";
    // 2^62 twice is 2^63, again one too many, though neither line is near the limit by itself.
    QTest::newRow("two halves") << Json::array({4611686018427387904LL, 4611686018427387904LL})
                                << QList<bool>{true, true} << false << "" << "92233720368547758080";
    // The lower limit is guarded like the upper one.
    QTest::newRow("the smallest and one less") << Json::array({min, -1}) << QList<bool>{true, true} << false << ""
                                               << "-92233720368547758090";
    // Each side fits, so every sum does.
    QTest::newRow("the largest and the smallest") << Json::array({max, min}) << QList<bool>{true, true} << true << "-1"
                                                  << "-10";
    // Only the first line is checked: quantity 2 and amount 2 x 10 = 20.
    QTest::newRow("ordinary") << Json::array({2, 3}) << QList<bool>{true, false} << true << "2" << "20";
}

void TestCartRules::quantitiesThatDoNotAddUp()
{
    QFETCH(Json, quantities);
    QFETCH(QList<bool>, checked);
    QFETCH(bool, reads);
    QFETCH(QString, quantity);
    QFETCH(QString, amount);
    Json lines = Json::array();
    // Digital lines, so neither the stock of 5 nor a missing shipping method can decide the
    // outcome before the quantity does.
    for (size_t i = 0; i < quantities.size(); ++i)
        lines.push_back(with(line(qint64(i) + 1, "g-1", checked.at(qsizetype(i)), "digital"),
                             {{"quantity", quantities[i]}}));
    // Reading the cart as an answer looks at all lines, checked or not, so it can refuse a cart
    // whose checked lines alone would still add up.
    QCOMPARE(readRecord<CartList>(JsonValue(lines), nullptr).has_value(), reads);

    // Lines that never passed the answer's check: the sum is checked all the same.
    const CartSummary summary = CartRules::evaluate(linesOf(lines), {}, std::nullopt, sellerWise(), true, kNow);
    // The summary says whether its quantity could be held. The number is compared only when it
    // could, and checkout must then receive the same one.
    QCOMPARE(summary.quantityHeld, !quantity.isEmpty());
    if (summary.quantityHeld) {
        QCOMPARE(QString::number(summary.quantity), quantity);
        QCOMPARE(outcomeText(summary.outcome), QStringLiteral("checkout"));
        QCOMPARE(summary.outcome.args.quantity, summary.quantity);
    } else {
        // A sum that cannot be held takes the place of checkout as the outcome, so no wrapped
        // number is passed on.
        QCOMPARE(outcomeText(summary.outcome), QStringLiteral("answer_unreadable"));
    }
    // Amounts are exact whatever the quantity.
    QCOMPARE(summary.amount.exactText(), amount);
}

QORVEL_TEST_MAIN(TestCartRules)
#include "tst_cart_rules.moc"
