// The order records: what reads, what fails the whole record, the defaults, the
// delivery man written back, the amount an order card shows and the tracking steps a
// status lights.
#include "common/models/order_model.h"
#include "features/order/screens/tracking_result_screen.h"
#include "helper/json_full.h"
#include "helper/json_reader.h"
#include "money_testing.h"

#include "test_env.h"

#include <QTest>

// Feeds JSON through readRecord into Orders, OrderModel and DeliveryMan, and checks both whether a
// record comes out and what it holds. Reading gives an optional, so a value of the wrong kind deep
// inside an order shows up as no order at all. Rows start from the valid order() and alter copies
// of it. The later tests build on this reading: they take a record that reads and check its
// written JSON or the amount from OrderAmount::shown. The tracking steps are computed from a
// status text alone.
Q_DECLARE_METATYPE(Json)

namespace {

// An order with every amount present, as the shop writes one.
Json order()
{
    // Has the amounts an order can't be read without, and leaves out optional keys such as
    // paid_amount so that defaults() can see their fallbacks. The details list is present but
    // empty, which differs from being absent.
    return Json{{"id", 100045},
                {"customer_id", 7},
                {"customer_type", "customer"},
                {"payment_status", "paid"},
                {"order_status", "delivered"},
                {"payment_method", "cash_on_delivery"},
                {"order_amount", 120.5},
                {"admin_commission", "0"},
                {"created_at", "2026-05-10T08:30:00.000000Z"},
                {"discount_amount", 0},
                {"shipping_cost", 5},
                {"is_shipping_free", false},
                {"verification_code", "123456"},
                {"seller_is", "admin"},
                {"order_type", "default_type"},
                {"extra_discount", 0},
                {"details", Json::array()}};
}

// Takes the object by value, so the same base order can serve row after row unchanged.
Json with(Json json, const char *key, Json value)
{
    json[key] = std::move(value);
    return json;
}

Json without(Json json, const char *key)
{
    json.erase(key);
    return json;
}

// Hands back the optional instead of aborting, because failing to read is an expected result in
// this test.
std::optional<Orders> readOrder(const Json &json) { return readRecord<Orders>(JsonValue(json)); }

Json line(Json qty, Json price, Json tax, Json discount)
{
    return Json{{"product", nullptr}, {"qty", std::move(qty)}, {"price", std::move(price)}, {"tax", std::move(tax)},
                {"discount", std::move(discount)}};
}

} // namespace

class TestOrderRecords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A row changes one thing in a valid order, so a failure points at a single key.
    void orderReads_data()
    {
        QTest::addColumn<Json>("json");
        QTest::addColumn<bool>("reads");
        const Json o = order();
        QTest::newRow("as written") << o << true;
        // JSON keeps integers and reals apart: 5.0 is a whole number in value but still a real,
        // and an id doesn't accept it.
        QTest::newRow("id 5.0") << with(o, "id", 5.0) << false;
        QTest::newRow("customer id as text") << with(o, "customer_id", "7") << false;
        // A required amount fails the order when it is absent, null or text. It isn't turned into
        // zero, which would show a wrong total.
        QTest::newRow("order amount absent") << without(o, "order_amount") << false;
        QTest::newRow("order amount null") << with(o, "order_amount", nullptr) << false;
        QTest::newRow("order amount as text") << with(o, "order_amount", "120.5") << false;
        QTest::newRow("discount amount absent") << without(o, "discount_amount") << false;
        QTest::newRow("shipping cost null") << with(o, "shipping_cost", nullptr) << false;
        QTest::newRow("extra discount absent") << without(o, "extra_discount") << false;
        // The paid amount may be null, but a value that is present must still be a number: the
        // text "3" fails.
        QTest::newRow("paid amount null") << with(o, "paid_amount", nullptr) << true;
        QTest::newRow("paid amount as text") << with(o, "paid_amount", "3") << false;
        // Null and absent both pass for this flag, yet the integer 1 isn't taken as true.
        QTest::newRow("is_shipping_free null") << with(o, "is_shipping_free", nullptr) << true;
        QTest::newRow("is_shipping_free absent") << without(o, "is_shipping_free") << true;
        QTest::newRow("is_shipping_free an integer") << with(o, "is_shipping_free", 1) << false;
        // This key takes an integer or text holding one, as a later table shows. A real fails even
        // when it is whole, and so does other text.
        QTest::newRow("temporary_close a real") << with(o, "temporary_close", 1.0) << false;
        QTest::newRow("temporary_close other text") << with(o, "temporary_close", "closed") << false;
        QTest::newRow("order_details_count a real") << with(o, "order_details_count", 2.5) << false;
        // A wrong type under one of these keys still fails the whole order, even though the row
        // names call the keys dropped.
        QTest::newRow("dropped text key a number") << with(o, "transaction_ref", 12) << false;
        QTest::newRow("dropped int key 5.0") << with(o, "shipping_method_id", 5.0) << false;
        QTest::newRow("dropped bool key a text") << with(o, "verification_status", "yes") << false;
        // The charge may be a number or text that reads as one; "free" is neither, so the order
        // fails.
        QTest::newRow("deliveryman charge numeric text") << with(o, "deliveryman_charge", "4.50") << true;
        QTest::newRow("deliveryman charge a number") << with(o, "deliveryman_charge", 4) << true;
        QTest::newRow("deliveryman charge other text") << with(o, "deliveryman_charge", "free") << false;
        QTest::newRow("details element not an object") << with(o, "details", Json::array({1})) << false;
        QTest::newRow("details not a list") << with(o, "details", Json::object()) << false;
        // A fault in one line fails the order around it. A null price does so, while a null qty is
        // allowed and matters later for the card amount.
        QTest::newRow("line price null") << with(o, "details", Json::array({line(1, nullptr, 0, 0)})) << false;
        QTest::newRow("line qty 2.0") << with(o, "details", Json::array({line(2.0, 10, 0, 0)})) << false;
        QTest::newRow("line without qty") << with(o, "details", Json::array({line(nullptr, 10, 0, 0)})) << true;
        QTest::newRow("seller not an object") << with(o, "seller", "shop") << false;
        QTest::newRow("address id as text") << with(o, "shipping_address_data", Json{{"id", "1"}}) << false;
        // The same number gives opposite results: the billing latitude has its type checked, while
        // the shipping latitude is ignored.
        QTest::newRow("billing latitude a number") << with(o, "billing_address_data", Json{{"latitude", 33.3}}) << false;
        QTest::newRow("shipping latitude a number (not read)")
            << with(o, "shipping_address_data", Json{{"latitude", 33.3}}) << true;
        QTest::newRow("delivery man phone a number") << with(o, "delivery_man", Json{{"phone", 7}}) << false;
        QTest::newRow("not an object") << Json::array() << false;
    }

    void orderReads()
    {
        QFETCH(Json, json);
        QFETCH(bool, reads);
        QCOMPARE(readOrder(json).has_value(), reads);
    }

    void defaults()
    {
        // Dereferencing is fine as long as the "as written" row above holds. The first three
        // values checked have no key in order(), so they come from the defaults.
        const Orders read = *readOrder(order());
        QCOMPARE(read.paid_amount, Money());
        QCOMPARE(read.temporary_close, qint64(0));
        QCOMPARE(read.order_details_count, qint64(0));
        QCOMPARE(read.order_amount, 120.5_money);
        // An empty list in the JSON stays a present, empty list; it isn't turned into no list.
        QVERIFY(read.details && read.details->empty());
        QVERIFY(!read.seller);
        QVERIFY(!read.delivery_man);
    }

    void wholeNumbersFromTextOrInteger_data()
    {
        QTest::addColumn<Json>("value");
        QTest::newRow("integer") << Json(1);
        QTest::newRow("text") << Json("1");
    }

    void wholeNumbersFromTextOrInteger()
    {
        QFETCH(Json, value);
        // Puts the same value under both keys, so one row covers both fields: 1 and "1" must each
        // give the integer 1.
        const Orders read = *readOrder(with(with(order(), "temporary_close", value), "order_details_count", value));
        QCOMPARE(read.temporary_close, qint64(1));
        QCOMPARE(read.order_details_count, qint64(1));
    }

    // For rows that don't read, the list and page columns are just placeholders. Pages are written
    // as std::optional<int> because the streamed type has to match the column exactly.
    void pageReads_data()
    {
        QTest::addColumn<Json>("json");
        QTest::addColumn<bool>("reads");
        QTest::addColumn<bool>("hasList");
        QTest::addColumn<std::optional<int>>("page");
        const Json list = Json::array({order()});
        // The total is an integer while limit and offset are text. The next rows show that either
        // of those two as a number fails the page.
        QTest::newRow("texts") << Json{{"total_size", 25}, {"limit", "10"}, {"offset", "2"}, {"orders", list}} << true << true
                               << std::optional<int>(2);
        QTest::newRow("offset a number") << Json{{"total_size", 25}, {"limit", "10"}, {"offset", 2}, {"orders", list}}
                                         << false << false << std::optional<int>();
        QTest::newRow("limit a number") << Json{{"total_size", 25}, {"limit", 10}, {"offset", "1"}, {"orders", list}}
                                        << false << false << std::optional<int>();
        QTest::newRow("total 5.0") << Json{{"total_size", 5.0}, {"orders", list}} << false << false << std::optional<int>();
        // A missing offset gives page 1 rather than an empty page number.
        QTest::newRow("no offset: page 1") << Json{{"total_size", 1}, {"orders", list}} << true << true
                                           << std::optional<int>(1);
        // Absent and null orders both leave the page readable but without a list.
        QTest::newRow("orders absent") << Json{{"total_size", 0}, {"offset", "1"}} << true << false << std::optional<int>(1);
        QTest::newRow("orders null") << Json{{"total_size", 0}, {"orders", nullptr}} << true << false
                                     << std::optional<int>(1);
        // One order that can't be read takes the whole page with it; it isn't skipped.
        QTest::newRow("an order that does not read")
            << Json{{"orders", Json::array({without(order(), "order_amount")})}} << false << false << std::optional<int>();
        QTest::newRow("an element that is no object") << Json{{"orders", Json::array({"order"})}} << false << false
                                                       << std::optional<int>();
    }

    void pageReads()
    {
        QFETCH(Json, json);
        QFETCH(bool, reads);
        QFETCH(bool, hasList);
        QFETCH(std::optional<int>, page);
        const std::optional<OrderModel> read = readRecord<OrderModel>(JsonValue(json));
        QCOMPARE(read.has_value(), reads);
        // Without a record there is nothing to dereference, so the test ends before the list and
        // page checks.
        if (!reads)
            return;
        QCOMPARE(read->orders.has_value(), hasList);
        QCOMPARE(read->pageNumber(), page);
    }

    void deliveryManWritesItsSixKeys()
    {
        // is_online is given on purpose: it has to be missing from the written text.
        const Json full{{"id", 3}, {"f_name", "Hassan"}, {"l_name", "Kareem"}, {"phone", "+9647705550103"},
                        {"email", "h@example.com"}, {"image", "h.png"}, {"is_online", 1}};
        // Comparing the dumped text fixes the order of the keys as well as their values, so
        // reordering them in toJson breaks this test.
        QCOMPARE(readRecord<DeliveryMan>(JsonValue(full))->toJson().dump(),
                 std::string(R"({"id":3,"f_name":"Hassan","l_name":"Kareem","phone":"+9647705550103","email":"h@example.com","image":"h.png"})"));
        // Keys that were absent or null on reading are both written as null, so the six keys are
        // there even for a partial record.
        const Json partial{{"f_name", "Hassan"}, {"phone", nullptr}};
        QCOMPARE(readRecord<DeliveryMan>(JsonValue(partial))->toJson().dump(),
                 std::string(R"({"id":null,"f_name":"Hassan","l_name":null,"phone":null,"email":null,"image":null})"));
    }

    void cardAmount_data()
    {
        QTest::addColumn<Json>("json");
        QTest::addColumn<Money>("shown");
        Json pos = order();
        pos["order_type"] = "POS";
        // Deliberately unlike any total worked out from the lines, so a result of 99 proves that
        // the stored amount was used.
        pos["order_amount"] = 99;
        pos["shipping_cost"] = 5;
        pos["discount_amount"] = 3;
        pos["extra_discount"] = 10;
        // The percentage is taken from the goods before tax and discounts: 10 percent of 2 x 10 is
        // the 2 at the end of the sum below.
        pos["extra_discount_type"] = "percent";
        pos["details"] = Json::array({line(2, 10, 1, 2)});
        // 20 + 1 - 2 + 5 - 3 - 2
        QTest::newRow("till order, percent extra") << pos << 19_money;
        // The same 10 now comes off as money: 20 + 1 - 2 + 5 - 3 - 10 = 11.
        QTest::newRow("till order, an amount off") << with(pos, "extra_discount_type", "amount") << 11_money;
        // With no lines the amount is zero. Shipping and discounts aren't applied on their own,
        // and the stored 99 isn't used either.
        QTest::newRow("till order without lines") << with(pos, "details", Json::array()) << Money();
        QTest::newRow("till order, lines absent") << without(pos, "details") << Money();
        // One line lacking a qty makes the sum unusable, so the stored order amount is shown
        // instead of a partial total.
        QTest::newRow("till order, a line without qty")
            << with(pos, "details", Json::array({line(2, 10, 1, 2), line(nullptr, 5, 0, 0)})) << 99_money;
        // Guards against rounding along the way: 3 x 19.99 = 59.97, of which 12.5 percent is
        // 7.49625, leaving 54.47375.
        QTest::newRow("exact share") << with(with(pos, "details", Json::array({line(3, 19.99, 0, 0)})), "extra_discount", 12.5)
                                     << (59.97_money + 5_money - 3_money - 7.49625_money);
        // An order of the default type shows its stored amount even though it has lines that would
        // add up to something else.
        QTest::newRow("any other order") << with(order(), "details", Json::array({line(2, 10, 1, 2)})) << 120.5_money;
    }

    void cardAmount()
    {
        QFETCH(Json, json);
        QFETCH(Money, shown);
        QCOMPARE(OrderAmount::shown(*readOrder(json)), shown);
    }

    void timelineSteps_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QList<bool>>("active");
        // Plain literals work in the status column because Qt Test turns them into QString. From
        // here to "delivered", a row lights one more step than the one before.
        QTest::newRow("pending") << "pending" << QList<bool>{true, false, false, false, false};
        QTest::newRow("confirmed") << "confirmed" << QList<bool>{true, true, false, false, false};
        QTest::newRow("processing") << "processing" << QList<bool>{true, true, true, false, false};
        QTest::newRow("out for delivery") << "out_for_delivery" << QList<bool>{true, true, true, true, false};
        QTest::newRow("delivered") << "delivered" << QList<bool>{true, true, true, true, true};
        // A status off the normal path lights just the first step, as does having no status; it
        // doesn't keep steps the order may have passed.
        QTest::newRow("canceled") << "canceled" << QList<bool>{true, false, false, false, false};
        QTest::newRow("returned") << "returned" << QList<bool>{true, false, false, false, false};
        QTest::newRow("none") << "" << QList<bool>{true, false, false, false, false};
    }

    void timelineSteps()
    {
        QFETCH(QString, status);
        QFETCH(QList<bool>, active);
        // The steps come from a static call on the status text, so no screen has to be created.
        QCOMPARE(TrackingResultScreen::activeSteps(status), active);
    }
};

QORVEL_TEST_MAIN(TestOrderRecords)
#include "tst_order_records.moc"
