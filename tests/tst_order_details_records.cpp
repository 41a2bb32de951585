// The lines of an order's page: what reads, what fails the whole line (and so the
// whole answer), the forms "is_shipping_free" comes in; then the page's amounts and
// the one button under it, as pure functions of the lines, the record and the
// customer.
#include "common/models/order_details_model.h"
#include "features/order_details/domain/services/order_details_rules.h"
#include "helper/json_full.h"
#include "helper/json_reader.h"
#include "helper/record_list.h"
#include "money_testing.h"

#include "test_env.h"

#include <QTest>

// Checks the two layers behind an order's page that need neither window nor backend: reading JSON
// lines into OrderDetailsModel, and working out amounts and the button from lines, record and
// customer. The reading cases start from one complete line and change a key at a time, so a row's
// result can be put down to that key. The amount and button cases build the models directly and
// skip the reader. A _data slot fills a table, and Qt Test runs the slot of the same name once per
// row. The metatype declarations let the program's own types stand as columns in those tables.
Q_DECLARE_METATYPE(Json)
Q_DECLARE_METATYPE(OrderAction)
Q_DECLARE_METATYPE(Orders)
Q_DECLARE_METATYPE(std::vector<OrderDetailsModel>)

namespace {

// A line as the shop writes one, every key present.
Json line()
{
    // A braced list of key and value pairs becomes an object, so the lists need an explicit
    // Json::array. The rows below rely on values set here: a null file after sale, a physical
    // product, an empty digital variation and a review with both ids all belong to a line that
    // reads.
    return Json{{"id", 501},
                {"order_id", 57},
                {"product_id", 7},
                {"seller_id", 2},
                {"digital_file_after_sell", nullptr},
                {"product_details", {{"id", 7}, {"name", "Desk lamp"}, {"product_type", "physical"}}},
                {"qty", 2},
                {"price", 50},
                {"tax", 1.5},
                {"tax_model", "exclude"},
                {"discount", 5},
                {"delivery_status", "delivered"},
                {"payment_status", "paid"},
                {"created_at", "2026-05-10T08:30:00.000000Z"},
                {"updated_at", "2026-05-11T08:30:00.000000Z"},
                {"shipping_method_id", 3},
                {"variant", "Black"},
                {"refund_request", 0},
                {"seller",
                 {{"id", 2},
                  {"pos_status", 0},
                  {"minimum_order_amount", 0},
                  {"free_delivery_status", 0},
                  {"free_delivery_over_amount", 0},
                  {"shop", {{"id", 2}, {"seller_id", 2}, {"name", "Nadir Electronics"}}}}},
                {"verification_images",
                 Json::array({{{"id", 1},
                               {"order_id", 57},
                               {"image", "door.png"},
                               {"image_full_url", {{"key", "door.png"}, {"path", "https://x.test/door.png"}, {"status", 200}}},
                               {"created_at", nullptr},
                               {"updated_at", nullptr}}})},
                {"order", {{"is_shipping_free", false}, {"seller_is", "seller"}, {"order_status", "delivered"}}},
                {"product", {{"id", 7}, {"name", "Desk lamp"}}},
                {"digital_variation", Json::array()},
                {"digital_file_after_sell_full_url", {{"key", nullptr}, {"path", nullptr}, {"status", 404}}},
                {"reviewData", {{"id", 12}, {"product_id", 7}}}};
}

// Takes the JSON by value, so the caller's line stays as it was and many rows can start from one
// base. An existing key is replaced and a missing one is added.
Json with(Json json, const char *key, Json value)
{
    json[key] = std::move(value);
    return json;
}

// Takes the key away altogether, which is another case than with() and a null value: the table
// tries price, tax and discount both ways.
Json without(Json json, const char *key)
{
    json.erase(key);
    return json;
}

// Reaches into the nested "order", where with() can set top-level keys and no deeper. It starts
// from a new line() on each call.
Json withOrder(const char *key, Json value)
{
    Json json = line();
    json["order"][key] = std::move(value);
    return json;
}

// Reads through the same readRecord template that the list test uses; a line that fails comes back
// as an empty optional.
std::optional<OrderDetailsModel> readLine(const Json &json) { return readRecord<OrderDetailsModel>(JsonValue(json)); }

// An order record with what the page's amounts read.
Orders orderRecord(const char *type, Money shipping, Money coupon, Money extra = {}, const char *extraType = "amount",
                   Money paid = {})
{
    // The customer and the status stay unset, so a record from here serves the amounts and not the
    // button; ownOrder() is its counterpart there. Left to the defaults, the extra discount is
    // zero of type "amount" and nothing is paid.
    Orders order;
    order.id = 57;
    order.order_type = QString::fromLatin1(type);
    order.shipping_cost = shipping;
    order.discount_amount = coupon;
    order.extra_discount = extra;
    order.extra_discount_type = QString::fromLatin1(extraType);
    order.paid_amount = paid;
    return order;
}

// Three of the arguments are Money, so their order needs care: price, quantity, discount, tax. The
// free shipping flag sits in the line's own order part and not in the record, so a case of free
// shipping is made here.
OrderDetailsModel amountLine(Money price, qint64 qty, Money discount, Money tax, qint64 shipsFree = 0)
{
    OrderDetailsModel line;
    line.price = price;
    line.qty = qty;
    line.discount = discount;
    line.tax = tax;
    line.order = Order{shipsFree, QStringLiteral("seller"), QStringLiteral("delivered")};
    return line;
}

// The default customer 7 is the same person as the "7" in theButton_data(). Passing std::nullopt
// gives an order that has no customer at all.
Orders ownOrder(const char *status, std::optional<qint64> customer = 7, const char *type = "default_type")
{
    Orders order;
    order.id = 57;
    order.customer_id = customer;
    order.order_status = QString::fromLatin1(status);
    order.order_type = QString::fromLatin1(type);
    return order;
}

} // namespace

// Holds no members, so the slots share no state through the object and can be run singly or in
// another order.
class TestOrderDetailsRecords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void lineReads_data()
    {
        QTest::addColumn<Json>("json");
        QTest::addColumn<bool>("reads");
        // One base serves the whole table, as with() and without() hand back changed copies.
        const Json l = line();
        QTest::newRow("as written") << l << true;
        QTest::newRow("file after sale absent") << without(l, "digital_file_after_sell") << true;
        // Price, tax and discount must be there and hold a number: the line fails when the key is
        // missing as well as when it is null. The file after sale, by contrast, may be missing.
        QTest::newRow("price absent") << without(l, "price") << false;
        QTest::newRow("price null") << with(l, "price", nullptr) << false;
        QTest::newRow("tax absent") << without(l, "tax") << false;
        QTest::newRow("tax null") << with(l, "tax", nullptr) << false;
        QTest::newRow("discount absent") << without(l, "discount") << false;
        QTest::newRow("discount null") << with(l, "discount", nullptr) << false;
        QTest::newRow("price as text") << with(l, "price", "50") << false;
        // The JSON value keeps 2.0 as a floating-point number and 2 as an integer, and the
        // quantity is read from an integer alone, even though both mean two.
        QTest::newRow("qty 2.0") << with(l, "qty", 2.0) << false;
        QTest::newRow("id as text") << with(l, "id", "501") << false;
        // The keys called dropped still have their types checked: text in "seller_id" fails the
        // line just as text in "id" does.
        QTest::newRow("dropped seller id as text") << with(l, "seller_id", "2") << false;
        QTest::newRow("dropped tax model as number") << with(l, "tax_model", 1) << false;
        QTest::newRow("dropped shipping method as text") << with(l, "shipping_method_id", "3") << false;
        QTest::newRow("variant as number") << with(l, "variant", 1) << false;
        QTest::newRow("seller as text") << with(l, "seller", "Nadir") << false;
        QTest::newRow("photos as object") << with(l, "verification_images", Json::object()) << false;
        // A fault inside a list climbs up: one photo of the wrong type, or one photo with a bad
        // id, fails the line that holds it.
        QTest::newRow("a photo as text") << with(l, "verification_images", Json::array({"door.png"})) << false;
        QTest::newRow("a photo's id as text")
            << with(l, "verification_images", Json::array({{{"id", "1"}}})) << false;
        QTest::newRow("ships free true") << withOrder("is_shipping_free", true) << true;
        QTest::newRow("ships free 1") << withOrder("is_shipping_free", 1) << true;
        QTest::newRow("ships free \"1\"") << withOrder("is_shipping_free", "1") << true;
        QTest::newRow("ships free null") << withOrder("is_shipping_free", nullptr) << false;
        // Replaces the whole nested order, because withOrder() can set a key but cannot take one
        // away.
        QTest::newRow("ships free absent") << with(l, "order", Json{{"seller_is", "seller"}}) << false;
        QTest::newRow("ships free 1.5") << withOrder("is_shipping_free", 1.5) << false;
        QTest::newRow("ships free \"yes\"") << withOrder("is_shipping_free", "yes") << false;
        QTest::newRow("order status as number") << withOrder("order_status", 3) << false;
        // A review may be null as a whole, but once there it needs a product id and a numeric id
        // of its own. A half-filled review fails the line instead of counting as no review.
        QTest::newRow("review without product id") << with(l, "reviewData", Json{{"id", 12}}) << false;
        QTest::newRow("review with null id") << with(l, "reviewData", Json{{"id", nullptr}, {"product_id", 7}}) << false;
        QTest::newRow("review with text id") << with(l, "reviewData", Json{{"id", "12"}, {"product_id", 7}}) << false;
        QTest::newRow("no review") << with(l, "reviewData", nullptr) << true;
        // Null passes for the product while a wrong inner type does not, so the record is checked
        // even though the row calls it dropped.
        QTest::newRow("dropped product null") << with(l, "product", nullptr) << true;
        QTest::newRow("dropped product malformed") << with(l, "product", Json{{"id", "7"}}) << false;
        QTest::newRow("dropped product as text") << with(l, "product", "Desk lamp") << false;
        QTest::newRow("product details malformed") << with(l, "product_details", Json{{"unit_price", "x"}}) << false;
        // The nested braces make an array with one object in it, {"price": 9.5}. The empty array
        // in line() reads, so it is this entry that fails the line.
        QTest::newRow("digital variation malformed")
            << with(l, "digital_variation", Json::array({{{"price", 9.5}}})) << false;
        // A root value of the wrong type must come back as no record, just like a bad key inside
        // an object.
        QTest::newRow("a line that is no object") << Json("line") << false;
    }

    void lineReads()
    {
        QFETCH(Json, json);
        QFETCH(bool, reads);
        // Compares success and nothing else; the values that a good line carries are checked in
        // aLineKeepsWhatThePageShows().
        QCOMPARE(readLine(json).has_value(), reads);
    }

    void isShippingFreeForms_data()
    {
        QTest::addColumn<Json>("value");
        QTest::addColumn<qint64>("expected");
        // Number, text and boolean must end as the same integer, so that code working with the
        // flag has one form to compare with: 1, "1" and true give 1, and their opposites give 0.
        QTest::newRow("1") << Json(1) << qint64(1);
        QTest::newRow("\"1\"") << Json("1") << qint64(1);
        QTest::newRow("true") << Json(true) << qint64(1);
        QTest::newRow("0") << Json(0) << qint64(0);
        QTest::newRow("\"0\"") << Json("0") << qint64(0);
        QTest::newRow("false") << Json(false) << qint64(0);
    }

    void isShippingFreeForms()
    {
        QFETCH(Json, value);
        QFETCH(qint64, expected);
        const std::optional<OrderDetailsModel> read = readLine(withOrder("is_shipping_free", value));
        // Both optionals are checked before the next line reaches through them; QVERIFY leaves the
        // slot when one is empty.
        QVERIFY(read && read->order);
        QCOMPARE(read->order->is_shipping_free, expected);
    }

    // Follows one complete line through the reader and into its nested records, where the
    // lineReads table looks no further than success.
    void aLineKeepsWhatThePageShows()
    {
        const std::optional<OrderDetailsModel> read = readLine(line());
        QVERIFY(read);
        QCOMPARE(read->id, qint64(501));
        QCOMPARE(read->order_id, qint64(57));
        QCOMPARE(read->product_details->name, QStringLiteral("Desk lamp"));
        QCOMPARE(read->qty, qint64(2));
        QCOMPARE(read->price, 50_money);
        QCOMPARE(read->tax, 1.5_money);
        QCOMPARE(read->discount, 5_money);
        QCOMPARE(read->variant, QStringLiteral("Black"));
        QCOMPARE(read->refund_request, qint64(0));
        QCOMPARE(read->seller->shop->name, QStringLiteral("Nadir Electronics"));
        QCOMPARE(read->verification_images->size(), size_t(1));
        QCOMPARE(read->verification_images->front().image_full_url->pathOrEmpty(), QStringLiteral("https://x.test/door.png"));
        QCOMPARE(read->order->seller_is, QStringLiteral("seller"));
        QCOMPARE(read->reviewData->id, qint64(12));
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments. The review must also write itself back with its two keys and nothing added.
        QCOMPARE(read->reviewData->toJson(), (Json{{"id", 12}, {"product_id", 7}}));
        // The key is present but null in line(), which the model holds as an empty optional.
        QVERIFY(!read->digital_file_after_sell);
        QVERIFY(!read->isNonPhysical());
        // Every review panel starts closed.
        QVERIFY(!read->isReviewExpanded);
    }

    void oneBadLineFailsTheAnswer()
    {
        const Json good = line();
        // The bad line stands in the middle, so the list must fail even though it begins and ends
        // with good ones.
        const Json answer = Json::array({good, with(good, "price", nullptr), good});
        QVERIFY(!readRecord<RecordList<OrderDetailsModel>>(JsonValue(answer)));
        // The counterpart of the failure above: without the null price the same kind of list reads
        // and keeps both lines.
        QCOMPARE(readRecord<RecordList<OrderDetailsModel>>(JsonValue(Json::array({good, good})))->items.size(), size_t(2));
        // An object is no list of lines, even when it has an array inside.
        QVERIFY(!readRecord<RecordList<OrderDetailsModel>>(JsonValue(Json{{"lines", Json::array()}})));
    }

    void amounts_data()
    {
        QTest::addColumn<std::vector<OrderDetailsModel>>("lines");
        QTest::addColumn<Orders>("order");
        QTest::addColumn<Money>("itemsPrice");
        QTest::addColumn<Money>("shipping");
        QTest::addColumn<Money>("extraDiscount");
        QTest::addColumn<Money>("discount");
        QTest::addColumn<Money>("total");
        QTest::addColumn<Money>("change");

        // Items 200 (100 x 2), discount 5, tax 8; shipping 10, coupon 15.
        const std::vector<OrderDetailsModel> two{amountLine(100_money, 2, 5_money, 8_money)};
        // The total is items less discount, plus tax, plus shipping, less coupon: 200 - 5 + 8 + 10
        // - 15 = 198. No till order, so the change is zero.
        QTest::newRow("an order") << two << orderRecord("default_type", 10_money, 15_money) << 200_money << 10_money
                                  << Money() << 5_money << 198_money << Money();
        // A till order also takes off the extra discount: 198 - 20 = 178, and 200 paid leaves 22.
        QTest::newRow("a till order") << two
                                      << orderRecord("POS", 10_money, 15_money, 20_money, "amount", 200_money)
                                      << 200_money << 10_money << 20_money << 5_money << 178_money << 22_money;
        // The percentage is taken of the items' price before the line discount: 10 percent of 200
        // is 20, where 10 percent of 195 would be 19.5.
        QTest::newRow("a till order's percent") << two
                                                << orderRecord("POS", 10_money, 15_money, 10_money, "percent", 200_money)
                                                << 200_money << 10_money << 20_money << 5_money << 178_money
                                                << 22_money;
        // The record carries an extra discount of 20, but its type is not "POS", so the amount
        // shown is zero and the total stays at 198.
        QTest::newRow("another order's extra discount counts nothing")
            << two << orderRecord("default_type", 10_money, 15_money, 20_money) << 200_money << 10_money << Money()
            << 5_money << 198_money << Money();
        // The line's flag of 1 sets the record's shipping of 10 aside: 200 - 5 + 8 - 15 = 188.
        QTest::newRow("free shipping") << std::vector<OrderDetailsModel>{amountLine(100_money, 2, 5_money, 8_money, 1)}
                                       << orderRecord("default_type", 10_money, 15_money) << 200_money << Money()
                                       << Money() << 5_money << 188_money << Money();
        // The discount belongs to the line and not to each piece: 10 x 3 - 5 = 25, not 15.
        QTest::newRow("a discount of 5 at 3 counts 5")
            << std::vector<OrderDetailsModel>{amountLine(10_money, 3, 5_money, 0_money)}
            << orderRecord("default_type", 0_money, 0_money) << 30_money << Money() << Money() << 5_money << 25_money
            << Money();
        // The total keeps its third decimal, while the change is worked out from the rounded
        // total: 40 - 33.34 = 6.66. Unrounded it would be 6.664.
        QTest::newRow("total 33.336 paid 40")
            << std::vector<OrderDetailsModel>{amountLine(33.336_money, 1, 0_money, 0_money)}
            << orderRecord("POS", 0_money, 0_money, 0_money, "amount", 40_money) << 33.336_money << Money() << Money()
            << Money() << 33.336_money << 6.66_money;
        // The half must round up: 1.005 becomes 1.01 and 2 - 1.01 = 0.99. A binary double holds
        // slightly less than 1.005 and would round to 1.00, giving a change of 1.
        QTest::newRow("total 1.005 paid 2")
            << std::vector<OrderDetailsModel>{amountLine(1.005_money, 1, 0_money, 0_money)}
            << orderRecord("POS", 0_money, 0_money, 0_money, "amount", 2_money) << 1.005_money << Money() << Money()
            << Money() << 1.005_money << 0.99_money;
        // The change is not cut off at zero: 40 - 50 stays -10.
        QTest::newRow("paid too little: a negative change")
            << std::vector<OrderDetailsModel>{amountLine(50_money, 1, 0_money, 0_money)}
            << orderRecord("POS", 0_money, 0_money, 0_money, "amount", 40_money) << 50_money << Money() << Money()
            << Money() << 50_money << -10_money;
        // With an empty list the record's shipping of 10 does not count either, so the total is
        // zero and not 10.
        QTest::newRow("no lines: zeros") << std::vector<OrderDetailsModel>{}
                                         << orderRecord("default_type", 10_money, 0_money) << Money() << Money()
                                         << Money() << Money() << Money() << Money();
    }

    void amounts()
    {
        QFETCH(std::vector<OrderDetailsModel>, lines);
        QFETCH(Orders, order);
        QFETCH(Money, itemsPrice);
        QFETCH(Money, shipping);
        QFETCH(Money, extraDiscount);
        QFETCH(Money, discount);
        QFETCH(Money, total);
        QFETCH(Money, change);
        // The calculation has two steps: the lines and the record give the amounts, then those
        // amounts and the record give the total and the change. A wrong amount therefore shows in
        // the first group of comparisons.
        const OrderDetailsAmounts amounts = OrderDetailsAmounts::of(lines, order);
        QCOMPARE(amounts.itemsPrice, itemsPrice);
        QCOMPARE(amounts.shipping, shipping);
        QCOMPARE(amounts.extraDiscount, extraDiscount);
        QCOMPARE(amounts.discount, discount);
        const OrderAmountSummary summary = OrderAmountSummary::of(amounts, order);
        QCOMPARE(summary.totalPayable, total);
        QCOMPARE(summary.change, change);
        QCOMPARE(summary.isPos, order.isPos());
        // Outside a till the expected paid amount is zero, whatever the record's paid_amount
        // holds.
        QCOMPARE(summary.paid, order.isPos() ? order.paid_amount : Money());
    }

    void noLinesYetMeansZeros()
    {
        // No list at all is another input than an empty list, and must give the same zeros despite
        // the shipping of 10. The summary must also accept that there is no order yet.
        const OrderDetailsAmounts amounts = OrderDetailsAmounts::of(std::nullopt, orderRecord("POS", 10_money, 0_money));
        QCOMPARE(amounts.itemsPrice, Money());
        QCOMPARE(amounts.shipping, Money());
        QCOMPARE(OrderAmountSummary::of(amounts, std::nullopt).totalPayable, Money());
    }

    void theButton_data()
    {
        QTest::addColumn<Orders>("order");
        QTest::addColumn<bool>("loggedIn");
        QTest::addColumn<QString>("userId");
        QTest::addColumn<OrderAction>("action");
        // The profile's id is text and the order's customer is a number, so the rule has to turn
        // one into the other before it can compare them.
        const QString me = QStringLiteral("7");
        QTest::newRow("own pending") << ownOrder("pending") << true << me << OrderAction::cancel;
        // The four states from here to "failed" share the tracking button; "fail_to_delivered"
        // further down is a different state and has none.
        QTest::newRow("own confirmed") << ownOrder("confirmed") << true << me << OrderAction::track;
        QTest::newRow("own processing") << ownOrder("processing") << true << me << OrderAction::track;
        QTest::newRow("own on its way") << ownOrder("out_for_delivery") << true << me << OrderAction::track;
        QTest::newRow("own failed") << ownOrder("failed") << true << me << OrderAction::track;
        QTest::newRow("own delivered") << ownOrder("delivered") << true << me << OrderAction::reorder;
        QTest::newRow("own canceled") << ownOrder("canceled") << true << me << OrderAction::none;
        QTest::newRow("own returned") << ownOrder("returned") << true << me << OrderAction::none;
        QTest::newRow("own not delivered") << ownOrder("fail_to_delivered") << true << me << OrderAction::none;
        // A till order has no button even for its own customer and in a state that would otherwise
        // give one.
        QTest::newRow("own pending at a till") << ownOrder("pending", 7, "POS") << true << me << OrderAction::none;
        QTest::newRow("own delivered at a till") << ownOrder("delivered", 7, "POS") << true << me << OrderAction::none;
        QTest::newRow("another customer's pending") << ownOrder("pending", 8) << true << me << OrderAction::none;
        QTest::newRow("another customer's delivered") << ownOrder("delivered", 8) << true << me << OrderAction::none;
        QTest::newRow("a guest's order") << ownOrder("pending", std::nullopt) << true << me << OrderAction::none;
        QTest::newRow("a guest") << ownOrder("pending") << false << QStringLiteral("-1") << OrderAction::none;
        // The order's customer equals the guest's id of -1 here, so equal numbers must not be
        // enough to make a guest the owner.
        QTest::newRow("a guest and an order of -1") << ownOrder("pending", -1) << false << QStringLiteral("-1")
                                                    << OrderAction::none;
        // Cancelling asks only whose order it is; the others need the sign-in too.
        QTest::newRow("own pending, profile held, signed out") << ownOrder("pending") << false << me
                                                               << OrderAction::cancel;
        QTest::newRow("own delivered, signed out") << ownOrder("delivered") << false << me << OrderAction::none;
        QTest::newRow("own confirmed, signed out") << ownOrder("confirmed") << false << me << OrderAction::none;
        // Text that is no number matches no customer, signed in or not.
        QTest::newRow("an id that is no number") << ownOrder("pending") << true << QStringLiteral("seven")
                                                 << OrderAction::none;
    }

    void theButton()
    {
        QFETCH(Orders, order);
        QFETCH(bool, loggedIn);
        QFETCH(QString, userId);
        QFETCH(OrderAction, action);
        QCOMPARE(OrderActions::of(order, loggedIn, userId), action);
    }

    // The signed-in customer leaves the missing order as the one reason for having no button.
    void noOrderNoButton() { QCOMPARE(OrderActions::of(std::nullopt, true, QStringLiteral("7")), OrderAction::none); }
};

// The class with Q_OBJECT is declared in a .cpp file, so its generated moc source has to be
// included at the end, after the class.
QORVEL_TEST_MAIN(TestOrderDetailsRecords)
#include "tst_order_details_records.moc"
