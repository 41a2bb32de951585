/*
 * Checks how JSON answers become cart lines, cart lists, shipping methods and chosen shipping
 * methods, and what two of the records write back. A test builds a JSON value, usually by laying a
 * few changed keys over a valid base, and passes it through `readJson` to `readRecord`, which
 * gives an empty optional when the record does not read. Qt Test runs each `_data` slot first and
 * then calls the slot of the same name once per row. The cart readers also take a configuration
 * pointer, which may be null and which decides the vacation and closing state of the in-house
 * shop. The tests share no fields, so each one builds its own input and can run alone.
 */
#include "app_context.h"
#include "common/models/cart_model.h"
#include "core/config/config_model.h"
#include "common/models/shipping_method_model.h"
#include "helper/json_full.h"
#include "money_testing.h"
#include "test_env.h"

#include <QTest>

// Lets `QTest::addColumn<Json>` and `QFETCH(Json, ...)` store JSON in a test table, since Qt needs
// the type known to its meta-type system.
Q_DECLARE_METATYPE(Json)

namespace {

// A line with its six required keys; `extra` members are added (or replace) at the end.
Json line(const Json &extra = Json::object())
{
    // Optional keys such as `is_checked`, `shipping_cost` and `shop` are left out on purpose, so a
    // test that adds none of them sees the reader's defaults.
    Json json = {{"id", 7},          {"product_id", 101}, {"name", "Mug"}, {"seller_id", 4}, {"seller_is", "seller"},
                 {"price", 12.5},    {"quantity", 2},     {"discount", 0}, {"tax", 1.25},    {"cart_group_id", "g-4"}};
    // Assignment by key replaces a present member and adds an absent one. A null in `extra` is
    // stored as null and does not remove the key, so a test for a missing key has to erase it
    // itself.
    for (const auto &[key, value] : extra.items())
        json[key] = value;
    return json;
}

// `with`: what the record reads with besides its JSON (a cart line's configuration).
template<typename T, typename... With>
std::optional<T> readJson(const Json &json, const With &...with)
{
    // The extra arguments pass straight through: `nullptr` or a `ConfigModel` pointer for cart
    // records, nothing for shipping records. `T` can't be deduced and must be named at each call.
    return readRecord<T>(JsonValue(json), with...);
}

} // namespace

class TestCartRecords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tolerantKeys_data();
    void tolerantKeys();
    void requiredKeys_data();
    void requiredKeys();
    void optionalKeysNeverFailALine();
    void productInfoAndFreeDelivery();
    void inHouseShopFollowsSellerIs();
    void inHouseShopReadsTheGivenConfiguration_data();
    void inHouseShopReadsTheGivenConfiguration();
    void cartListReadsWholeOrNotAtAll();
    void shippingMethods_data();
    void shippingMethods();
    void chosenShippingMethod_data();
    void chosenShippingMethod();
    void chosenWritesItsSevenKeys();
};

void TestCartRecords::tolerantKeys_data()
{
    QTest::addColumn<Json>("extra");
    QTest::addColumn<qint64>("quantity");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<qint64>("available");
    QTest::addColumn<QVariant>("shippingCost");
    QTest::addColumn<QVariant>("minimumOrder");

    // An invalid `QVariant` is the expected value for an amount that is not set.
    const QVariant none;
    // Here `extra` is the base line itself, so laying it over the base changes nothing and the row
    // shows the defaults: not checked, available 1, no amounts.
    QTest::newRow("plain") << line() << qint64(2) << false << qint64(1) << none << none;
    QTest::newRow("quantity as text") << Json{{"quantity", "3"}} << qint64(3) << false << qint64(1) << none << none;
    QTest::newRow("quantity as number") << Json{{"quantity", 3}} << qint64(3) << false << qint64(1) << none << none;
    // Only the number 1 checks a line. The text "1", `true` and 0 in the next rows all give false,
    // yet the line still reads.
    QTest::newRow("checked by 1") << Json{{"is_checked", 1}} << qint64(2) << true << qint64(1) << none << none;
    QTest::newRow("not by the text 1") << Json{{"is_checked", "1"}} << qint64(2) << false << qint64(1) << none << none;
    QTest::newRow("not by true") << Json{{"is_checked", true}} << qint64(2) << false << qint64(1) << none << none;
    QTest::newRow("not by 0") << Json{{"is_checked", 0}} << qint64(2) << false << qint64(1) << none << none;
    QTest::newRow("unavailable as text 0") << Json{{"is_product_available", "0"}} << qint64(2) << false << qint64(0)
                                           << none << none;
    // Text and number must end as the same amount: "12.5" and 12.5 are both expected as the text
    // "12.5", and likewise 250 below.
    QTest::newRow("shipping cost text") << Json{{"shipping_cost", "12.5"}} << qint64(2) << false << qint64(1)
                                        << QVariant("12.5") << none;
    QTest::newRow("shipping cost number") << Json{{"shipping_cost", 12.5}} << qint64(2) << false << qint64(1)
                                          << QVariant("12.5") << none;
    QTest::newRow("minimum order as text") << Json{{"minimum_order_amount_info", "250"}} << qint64(2) << false
                                           << qint64(1) << none << QVariant("250");
    QTest::newRow("minimum order as number") << Json{{"minimum_order_amount_info", 250}} << qint64(2) << false
                                             << qint64(1) << none << QVariant("250");
}

void TestCartRecords::tolerantKeys()
{
    QFETCH(Json, extra);
    QFETCH(qint64, quantity);
    QFETCH(bool, checked);
    QFETCH(qint64, available);
    QFETCH(QVariant, shippingCost);
    QFETCH(QVariant, minimumOrder);
    // The null pointer means no configuration. These lines carry no shop, so it has no bearing on
    // the result.
    const std::optional<CartModel> read = readJson<CartModel>(line(extra), nullptr);
    QVERIFY(read);
    QCOMPARE(read->quantity, quantity);
    QCOMPARE(read->is_checked, checked);
    QCOMPARE(read->is_product_available, available);
    // `exactVariant` brings the optional amount into the form the table holds, so one comparison
    // covers both the set and the unset case.
    QCOMPARE(exactVariant(read->shipping_cost), shippingCost);
    QCOMPARE(exactVariant(read->minimum_order_amount_info), minimumOrder);
    QCOMPARE(read->product_id, qint64(101));
    QCOMPARE(read->price, 12.5_money);
    QCOMPARE(read->tax, 1.25_money);
    // The program's own flags always start clear.
    QVERIFY(!read->increaseQuantityLoading && !read->decreaseQuantityLoading);
    QVERIFY(!read->isGroupChecked && !read->isGroupItemChecked);
}

void TestCartRecords::requiredKeys_data()
{
    QTest::addColumn<Json>("extra");
    QTest::addColumn<bool>("reads");
    // Whole-number keys accept numeric text, but not null, words or a fraction such as 2.5. The
    // money keys `price`, `discount` and `tax` are stricter about text: "12.5" fails, while the
    // integer 12 reads.
    QTest::newRow("product id as text") << Json{{"product_id", "101"}} << true;
    QTest::newRow("seller id as text") << Json{{"seller_id", "4"}} << true;
    QTest::newRow("product id null") << Json{{"product_id", nullptr}} << false;
    QTest::newRow("product id words") << Json{{"product_id", "mug"}} << false;
    QTest::newRow("quantity decimal") << Json{{"quantity", 2.5}} << false;
    QTest::newRow("price as text") << Json{{"price", "12.5"}} << false;
    QTest::newRow("discount as text") << Json{{"discount", "0"}} << false;
    QTest::newRow("tax null") << Json{{"tax", nullptr}} << false;
    QTest::newRow("price integer") << Json{{"price", 12}} << true;
}

void TestCartRecords::requiredKeys()
{
    QFETCH(Json, extra);
    QFETCH(bool, reads);
    QCOMPARE(readJson<CartModel>(line(extra), nullptr).has_value(), reads);

    // A missing required key fails as a wrong one does.
    for (const char *key : {"product_id", "seller_id", "price", "quantity", "discount", "tax"}) {
        Json without = line();
        without.erase(key);
        // The key is the failure message, since the loop would otherwise not tell which one was
        // wrongly accepted.
        QVERIFY2(!readJson<CartModel>(without, nullptr), key);
    }
}

void TestCartRecords::optionalKeysNeverFailALine()
{
    // Every member here has a form its reader can't use, and all are put on one line to show that
    // they do not fail it even together. The shop is an object but lacks `seller_id`, and the free
    // delivery status is a word where a number is expected.
    const Json odd = {{"id", "seven"},
                      {"name", 5},
                      {"variant", false},
                      {"choice_options", "none"},
                      {"shipping_cost", "free"},
                      {"product", "mug"},
                      {"free_delivery_order_amount", Json{{"status", "on"}}},
                      {"shop", Json{{"name", "No seller id"}}},
                      {"is_product_available", "yes"},
                      {"minimum_order_amount_info", Json::array()}};
    const std::optional<CartModel> read = readJson<CartModel>(line(odd), nullptr);
    QVERIFY(read);
    // The base line has a valid `id` and `name`, which the odd values replaced, so an empty field
    // here comes from the bad value and not from a missing key.
    QVERIFY(!read->id && !read->name && !read->variant && !read->shipping_cost && !read->product);
    QVERIFY(read->choice_options.empty());
    QVERIFY(!read->free_delivery_order_amount && !read->shop && !read->minimum_order_amount_info);
    // An unreadable availability falls back to 1, the same as an absent one; only a readable value
    // such as "0" makes the product unavailable.
    QCOMPARE(read->is_product_available, qint64(1));
}

void TestCartRecords::productInfoAndFreeDelivery()
{
    // Numbers and numeric text are mixed on purpose: `minimum_order_qty` is "2" while
    // `total_current_stock` is 5, and both must come out as integers.
    const Json extra = {
        {"choice_options", Json::array({{{"name", "choice_1"}, {"title", "Size"}, {"options", {"S", "M"}}}})},
        {"product",
         {{"minimum_order_qty", "2"},
          {"total_current_stock", 5},
          {"thumbnail_full_url", {{"key", "mug.png"}, {"path", "https://x/mug.png"}, {"status", 200}}}}},
        {"free_delivery_order_amount",
         {{"status", "1"}, {"amount", 100}, {"percentage", "40"}, {"shipping_cost_saved", 0}, {"amount_need", 60.5}}}};
    const std::optional<CartModel> read = readJson<CartModel>(line(extra), nullptr);
    QVERIFY(read && read->product && read->free_delivery_order_amount);
    QCOMPARE(read->choice_options.size(), size_t(1));
    QCOMPARE(read->choice_options[0].options->value(1), QStringLiteral("M"));
    QCOMPARE(read->product->minimum_order_qty, std::optional<qint64>(2));
    QCOMPARE(read->product->total_current_stock, std::optional<qint64>(5));
    QCOMPARE(read->product->thumbnail_full_url->pathOrEmpty(), QStringLiteral("https://x/mug.png"));
    // Writing back is narrower than reading: the quantity that came as "2" goes out as the number
    // 2, and the thumbnail, though it was read, is left out.
    QCOMPARE(read->product->toJson().dump(), std::string(R"({"minimum_order_qty":2,"total_current_stock":5})"));
    QCOMPARE(read->free_delivery_order_amount->status, qint64(1));
    QCOMPARE(read->free_delivery_order_amount->percentage, std::optional<qint64>(40));
    QCOMPARE(read->free_delivery_order_amount->amount_need, std::optional<Money>(60.5_money));
}

void TestCartRecords::inHouseShopFollowsSellerIs()
{
    // The shop's own flags say vacation; for the in-house shop the configuration
    // decides instead (none held here: no vacation, no dates).
    const Json shop = {{"id", 1},
                       {"seller_id", 1},
                       {"name", "Qorvel"},
                       {"vacation_status", 1},
                       {"vacation_start_date", "2020-01-01"},
                       {"temporary_close", true}};
    // Both reads use the same shop and the same outer `seller_id` of 4, so `seller_is` is the only
    // difference that can explain the two results.
    const std::optional<CartModel> seller =
        readJson<CartModel>(line({{"seller_is", "seller"}, {"shop", shop}}), nullptr);
    const std::optional<CartModel> inHouse =
        readJson<CartModel>(line({{"seller_is", "admin"}, {"shop", shop}}), nullptr);
    QVERIFY(seller && seller->shop && inHouse && inHouse->shop);
    QCOMPARE(seller->shop->vacationStatus, std::optional<bool>(true));
    QCOMPARE(seller->shop->temporaryClose, std::optional<bool>(true));
    QCOMPARE(seller->shop->vacationStartDate, std::optional<QString>(QStringLiteral("2020-01-01")));
    QCOMPARE(inHouse->shop->vacationStatus, std::optional<bool>(false));
    QCOMPARE(inHouse->shop->temporaryClose, std::optional<bool>(false));
    // The date is set but holds an empty string, which differs from an unset optional. The shop's
    // own "2020-01-01" must not show through.
    QCOMPARE(inHouse->shop->vacationStartDate, std::optional<QString>(QString()));
    // Only the vacation and closing state is replaced; the name still comes from the shop's JSON.
    QCOMPARE(inHouse->shop->name, std::optional<QString>(QStringLiteral("Qorvel")));
}

void TestCartRecords::inHouseShopReadsTheGivenConfiguration_data()
{
    QTest::addColumn<bool>("given");        // false: no configuration at all
    QTest::addColumn<int>("vacationStatus"); // -1: the configuration has no in-house vacation
    QTest::addColumn<int>("closeStatus");    // -1: the configuration has no in-house closing
    QTest::addColumn<bool>("vacation");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<QString>("start");

    // The vacation's dates come with its record, on or off.
    QTest::newRow("no configuration: open") << false << -1 << -1 << false << false << "";
    QTest::newRow("no in-house settings: open") << true << -1 << -1 << false << false << "";
    QTest::newRow("both off: open") << true << 0 << 0 << false << false << "2025-07-01";
    QTest::newRow("vacation on") << true << 1 << 0 << true << false << "2025-07-01";
    QTest::newRow("temporary close on") << true << 0 << 1 << false << true << "2025-07-01";
    // With no vacation record there is no date to take, so the start is empty even though the
    // closing record is there. Compare "both off" above, where a record that is off still gives
    // its date.
    QTest::newRow("closed, no vacation record") << true << -1 << 1 << false << true << "";
    QTest::newRow("vacation and close on") << true << 1 << 1 << true << true << "2025-07-01";
}

void TestCartRecords::inHouseShopReadsTheGivenConfiguration()
{
    QFETCH(bool, given);
    QFETCH(int, vacationStatus);
    QFETCH(int, closeStatus);
    QFETCH(bool, vacation);
    QFETCH(bool, closed);
    QFETCH(QString, start);

    // A plain reader call: no registry, no state scope, no navigator behind it.
    QVERIFY(!navigatorKey.currentContext());
    QCOMPARE(sl.size(), std::size_t(0));

    // The configuration lives on the stack for the whole test and is passed by pointer, so it
    // outlasts the reads. In the row without a configuration it is still built, but null is passed
    // instead.
    ConfigModel config;
    // -1 leaves the optional unset, while 0 stores a record that is switched off. The two differ
    // in the expected start date: "" for -1 and "2025-07-01" for 0.
    if (vacationStatus >= 0) {
        InhouseVacationAdd held;
        held.status = vacationStatus;
        held.vacation_start_date = QStringLiteral("2025-07-01");
        held.vacation_end_date = QStringLiteral("2025-07-09");
        config.inhouse_vacation_add = held;
    }
    if (closeStatus >= 0) {
        InhouseTemporaryClose held;
        held.status = closeStatus;
        config.inhouse_temporary_close = held;
    }

    // Both shops say of themselves that they are open; the in-house one is not asked.
    const Json open = {{"seller_id", 1}, {"name", "Qorvel"}, {"vacation_status", 0}, {"temporary_close", 0}};
    const Json sellerShop = {{"id", 4}, {"seller_id", 4}, {"name", "Lamps"}, {"vacation_status", 0},
                             {"temporary_close", 0}};
    // One in-house line and one seller's line go in the same answer, so a configuration applied to
    // every shop in the list would show up in the second one.
    const Json answer = Json::array({line({{"id", 1}, {"seller_id", 1}, {"seller_is", "admin"}, {"shop", open}}),
                                     line({{"id", 2}, {"seller_is", "seller"}, {"shop", sellerShop}})});
    const std::optional<CartList> cart = readJson<CartList>(answer, given ? &config : nullptr);
    QVERIFY(cart);
    QCOMPARE(cart->items.size(), size_t(2));

    // A reference into `cart`, which must stay alive and unchanged until the last comparison.
    const std::optional<Shop> &inHouse = cart->items[0].shop;
    QVERIFY(inHouse);
    QCOMPARE(inHouse->name, std::optional<QString>(QStringLiteral("Qorvel")));
    QCOMPARE(inHouse->vacationStatus, std::optional<bool>(vacation));
    QCOMPARE(inHouse->temporaryClose, std::optional<bool>(closed));
    QCOMPARE(inHouse->vacationStartDate, std::optional<QString>(start));

    // A seller's shop reads its own keys whatever the configuration says.
    const std::optional<Shop> &seller = cart->items[1].shop;
    QVERIFY(seller);
    QCOMPARE(seller->vacationStatus, std::optional<bool>(false));
    QCOMPARE(seller->temporaryClose, std::optional<bool>(false));

    // A single line, as the buy-now answer carries one, reads the same way.
    const std::optional<CartModel> single = readJson<CartModel>(answer[0], given ? &config : nullptr);
    QVERIFY(single && single->shop);
    // Compares the whole shop, so a field that the list and the single read fill differently fails
    // here even if it is not checked above.
    QCOMPARE(*single->shop, *inHouse);
}

void TestCartRecords::cartListReadsWholeOrNotAtAll()
{
    const std::optional<CartList> two = readJson<CartList>(Json::array({line(), line({{"id", 8}})}), nullptr);
    QVERIFY(two);
    QCOMPARE(two->items.size(), size_t(2));
    // One line with a text price fails the whole list, though the line before it is valid. An
    // element that is not an object does the same in the next check.
    QVERIFY(!readJson<CartList>(Json::array({line(), line({{"price", "1"}})}), nullptr));
    QVERIFY(!readJson<CartList>(Json::array({line(), 5}), nullptr));
    QVERIFY(!readJson<CartList>(Json{{"lines", Json::array()}}, nullptr));
    // An empty array is a valid cart with no lines, so the optional has a value; an object in
    // place of the array, as above, does not read.
    QVERIFY(readJson<CartList>(Json::array(), nullptr));
}

void TestCartRecords::shippingMethods_data()
{
    QTest::addColumn<Json>("method");
    QTest::addColumn<bool>("reads");
    QTest::addColumn<QVariant>("cost");
    const Json base = {{"id", 3}, {"creator_type", "seller"}, {"title", "Express"}, {"duration", "2 days"},
                       {"created_at", "2024-01-01"}, {"updated_at", "2024-01-02"}};
    // Works on a copy, so `base` stays the same for the next row. It holds `base` by reference and
    // is used only while that is in scope.
    auto with = [&base](const char *key, const Json &value) {
        Json json = base;
        json[key] = value;
        return json;
    };
    QTest::newRow("cost as text") << with("cost", "15") << true << QVariant("15");
    // The amount is compared by value, so the trailing zero is gone: "12.50" is expected as
    // "12.5".
    QTest::newRow("cost as decimal text") << with("cost", "12.50") << true << QVariant("12.5");
    QTest::newRow("cost as number") << with("cost", 4) << true << QVariant("4");
    QTest::newRow("no cost") << base << true << QVariant();
    QTest::newRow("cost null") << with("cost", nullptr) << true << QVariant();
    // Stricter than a cart line, where a `shipping_cost` of "free" is merely left unset: here a
    // cost that is present but unreadable fails the method. A null or absent cost is accepted.
    QTest::newRow("cost words") << with("cost", "free") << false << QVariant();
    // The method's `id` must be a JSON number, unlike the cart line's `product_id`, which also
    // reads from text.
    QTest::newRow("id as text") << with("id", "3") << false << QVariant();
    QTest::newRow("title a number") << with("title", 5) << false << QVariant();
}

void TestCartRecords::shippingMethods()
{
    QFETCH(Json, method);
    QFETCH(bool, reads);
    QFETCH(QVariant, cost);
    const std::optional<ShippingMethodModel> read = readJson<ShippingMethodModel>(method);
    QCOMPARE(read.has_value(), reads);
    if (read)
        QCOMPARE(exactVariant(read->cost), cost);
    // One element that does not read fails the answer.
    Json good = method;
    // `cost`, `id` and `title` are the keys the failing rows spoil, so overwriting them makes
    // `good` readable in every row. The list's result then depends on `method` alone: with a cost
    // of "free", the second element fails and so does the list.
    good["cost"] = 1;
    good["id"] = 1;
    good["title"] = "Standard";
    QCOMPARE(readJson<ShippingMethodList>(Json::array({good, method})).has_value(), reads);
}

void TestCartRecords::chosenShippingMethod_data()
{
    QTest::addColumn<Json>("methodId");
    QTest::addColumn<Json>("cost");
    QTest::addColumn<bool>("reads");
    QTest::addColumn<qint64>("id");
    QTest::addColumn<double>("value");
    // Both the method id and the cost read from text or number here, and the two forms must give
    // the same 3 and 12.5.
    QTest::newRow("texts 3 and 12.50") << Json("3") << Json("12.50") << true << qint64(3) << 12.5;
    QTest::newRow("numbers") << Json(3) << Json(12.5) << true << qint64(3) << 12.5;
    QTest::newRow("id words") << Json("three") << Json(1) << false << qint64(0) << 0.0;
    // The key is present with a null value, which fails the record: a chosen method needs its
    // cost, while a `ShippingMethodModel` reads without one. The id and value in the failing rows
    // are fillers that are not compared.
    QTest::newRow("cost missing") << Json(3) << Json(nullptr) << false << qint64(0) << 0.0;
}

void TestCartRecords::chosenShippingMethod()
{
    QFETCH(Json, methodId);
    QFETCH(Json, cost);
    QFETCH(bool, reads);
    QFETCH(qint64, id);
    QFETCH(double, value);
    const Json json = {{"id", 9}, {"cart_group_id", "g-4"}, {"shipping_method_id", methodId}, {"shipping_cost", cost},
                       {"is_check_item_exist", 1}};
    const std::optional<ChosenShippingMethodModel> read = readJson<ChosenShippingMethodModel>(json);
    QCOMPARE(read.has_value(), reads);
    if (read) {
        QCOMPARE(read->shipping_method_id, id);
        QCOMPARE(read->shipping_cost, Money::fromDouble(value));
        QCOMPARE(read->cart_group_id, std::optional<QString>(QStringLiteral("g-4")));
    }
    // A list of one must succeed or fail together with its only element.
    QCOMPARE(readJson<ChosenShippingMethodList>(Json::array({json})).has_value(), reads);
}

void TestCartRecords::chosenWritesItsSevenKeys()
{
    const std::optional<ChosenShippingMethodModel> read = readJson<ChosenShippingMethodModel>(
        Json{{"id", 9}, {"cart_group_id", "g-4"}, {"shipping_method_id", "3"}, {"shipping_cost", "12.50"},
             {"created_at", "2024-01-01"}, {"is_check_item_exist", 1}});
    QVERIFY(read);
    // The comparison is on text, so key order and number form count as well as the values. The
    // texts "3" and "12.50" go out as the numbers 3 and 12.5, and `updated_at`, which the input
    // does not have, is written as null instead of being dropped.
    QCOMPARE(read->toJson().dump(),
             std::string(R"({"id":9,"cart_group_id":"g-4","shipping_method_id":3,"shipping_cost":12.5,)"
                         R"("created_at":"2024-01-01","updated_at":null,"is_check_item_exist":1})"));
}

// Because the `Q_OBJECT` class is defined in a source file, its generated moc code has to be
// included here, after the class, or the test would not link.
QORVEL_TEST_MAIN(TestCartRecords)
#include "tst_cart_records.moc"
