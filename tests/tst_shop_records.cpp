/*
 * Checks how JSON for shops, sellers and related store records turns into typed records, and which
 * odd values are converted, which leave a field unset and which make the whole read fail. Most
 * tests are pairs: a `_data` slot fills a table, and Qt Test runs the slot of the same name once
 * for each row. The slot builds JSON text, usually through the small helpers, passes it to
 * `read<T>()` and compares the fields or just whether a record came back. The in-house shop is
 * tested through `Shop::fromJson` directly, and the last test reads sellers from the sample
 * catalogue instead of inline text.
 */
#include "money_testing.h"
#include "common/models/most_popular_store_model.h"
#include "common/models/seller_info_model.h"
#include "features/shop/domain/models/seller_model.h"
#include "common/models/shop_again_from_recent_store_model.h"
#include "core/config/config_model.h"
#include "helper/json_full.h"
#include "sample_catalogue.h"
#include "test_env.h"

#include <QTest>

namespace {

// Keeps two failures apart: text that is not JSON is a mistake in the test itself and aborts the
// run, while valid JSON that does not make a `T` comes back as an empty optional for the caller to
// check.
template<typename T>
std::optional<T> read(const QByteArray &text)
{
    const std::optional<JsonDocument> document = JsonDocument::parse(text);
    if (!document)
        qFatal("not JSON: %s", text.left(200).constData());
    return readRecord<T>(*document);
}

// `extra` is one or more members without a trailing comma, since the comma is added here and only
// when there is something to separate. Passing `"vacation_status":1` gives
// `"name":"Home","vacation_status":1,"vacation_start_date":...`.
QByteArray shopJson(const QByteArray &extra)
{
    return R"({"id":4,"seller_id":4,"name":"Home",)" + (extra.isEmpty() ? QByteArray() : extra + ",")
        + R"("vacation_start_date":"2025-05-30","vacation_end_date":"2025-06-06"})";
}

// A seller with the keys it must carry, `extra` members first.
QByteArray sellerJson(const QByteArray &extra = QByteArray())
{
    return "{" + (extra.isEmpty() ? QByteArray() : extra + ",")
        + R"("id":4,"pos_status":1,"minimum_order_amount":0,"free_delivery_status":0,"free_delivery_over_amount":100})";
}

// An unset optional becomes an invalid QVariant, which differs from `QVariant(false)`. One
// `expected` column can therefore state true, false or "no value".
QVariant flag(const std::optional<bool> &v) { return v ? QVariant(*v) : QVariant(); }
// Same idea for numbers: `QVariant()` means no value and is not equal to `QVariant(0.0)`, a
// difference the rating rows depend on.
QVariant number(const std::optional<double> &v) { return v ? QVariant(*v) : QVariant(); }

// With `false` the configuration stays as default constructed, which gives the case of a
// configuration that exists but carries no in-house records.
ConfigModel inhouseConfig(bool withRecords)
{
    ConfigModel config;
    if (withRecords) {
        InhouseVacationAdd vacation;
        vacation.status = 1;
        vacation.vacation_start_date = QStringLiteral("2025-07-01");
        vacation.vacation_end_date = QStringLiteral("2025-07-09");
        config.inhouse_vacation_add = vacation;
        InhouseTemporaryClose closing;
        closing.status = 1;
        config.inhouse_temporary_close = closing;
    }
    return config;
}

} // namespace

// Qt Test finds the tests as private slots and pairs each table with its test by the `_data`
// suffix, so the two names must be changed together. A test whose table is not found has nothing
// for QFETCH to fetch.
class TestShopRecords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shopFlags_data();
    void shopFlags();
    void inHouseShop_data();
    void inHouseShop();
    void sellerAverageRating_data();
    void sellerAverageRating();
    void rejected_data();
    void rejected();
    void sellerInfo_data();
    void sellerInfo();
    void sellerPageWithoutSellers();
    void moreStore_data();
    void moreStore();
    void thumbnailKeepsPathAtAnyStatus();
    void shopAgainItem();
    void sampleCatalogueSellersRead();
};

// `value` is raw JSON text. Only `true` and the number 1 count as true; 2, the text "1" and a list
// are all false, and `null` leaves the flag unset.
void TestShopRecords::shopFlags_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QVariant>("expected");
    QTest::newRow("true") << QByteArray("true") << QVariant(true);
    QTest::newRow("false") << QByteArray("false") << QVariant(false);
    QTest::newRow("1") << QByteArray("1") << QVariant(true);
    QTest::newRow("0") << QByteArray("0") << QVariant(false);
    QTest::newRow("2") << QByteArray("2") << QVariant(false);
    // The raw string keeps the quotes, so the parser sees a JSON string here and not the number 1.
    QTest::newRow("text 1") << QByteArray(R"("1")") << QVariant(false);
    QTest::newRow("null") << QByteArray("null") << QVariant();
    QTest::newRow("a list") << QByteArray("[1]") << QVariant(false);
}

void TestShopRecords::shopFlags()
{
    QFETCH(QByteArray, value);
    QFETCH(QVariant, expected);
    // Each row runs against both keys, which holds the two flags to the same conversion rules.
    for (const char *key : {"vacation_status", "temporary_close"}) {
        const std::optional<Shop> shop = read<Shop>(shopJson(QByteArray("\"") + key + "\":" + value));
        // The shop must be read for every row, so even a list in place of a flag does not reject
        // the record.
        QVERIFY(shop);
        const std::optional<bool> &field = QByteArray(key) == "vacation_status" ? shop->vacationStatus : shop->temporaryClose;
        QCOMPARE(flag(field), expected);
    }
    // A missing key behaves like `null`: the flag is unset, not false.
    const std::optional<Shop> without = read<Shop>(shopJson(QByteArray()));
    QVERIFY(without && !without->vacationStatus && !without->temporaryClose);
}

void TestShopRecords::inHouseShop_data()
{
    QTest::addColumn<int>("configKind"); // 0 none, 1 without in-house records, 2 with them
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<bool>("vacation");
    QTest::addColumn<bool>("closed");
    // The empty texts stand for dates that are set but empty; the test compares them with a filled
    // optional, so an unset date would fail.
    QTest::newRow("no configuration") << 0 << "" << "" << false << false;
    QTest::newRow("configuration without the records") << 1 << "" << "" << false << false;
    QTest::newRow("configuration with the records") << 2 << "2025-07-01" << "2025-07-09" << true << true;
}

void TestShopRecords::inHouseShop()
{
    QFETCH(int, configKind);
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(bool, vacation);
    QFETCH(bool, closed);
    // Kinds 0 and 1 build the same bare configuration; they differ only in whether its address or
    // a null pointer is passed below.
    const ConfigModel config = inhouseConfig(configKind == 2);
    // The shop's own keys are not read in in-house mode, not even a wrong "id".
    const QByteArray json = R"({"id":"zero","seller_id":0,"name":"Qorvel","vacation_status":true,"temporary_close":0,)"
                            R"("vacation_start_date":"2020-01-01","vacation_end_date":"2020-01-02"})";
    const std::optional<JsonDocument> document = JsonDocument::parse(json);
    QVERIFY(document);
    // Called directly because `read<Shop>()` covers only the ordinary mode, with no way to pass
    // the in-house switch or a configuration.
    const Shop shop = Shop::fromJson(document->root(), true, configKind == 0 ? nullptr : &config);
    // The name still comes from the JSON in in-house mode, unlike the dates and flags that follow.
    QCOMPARE(shop.name, std::optional<QString>(QStringLiteral("Qorvel")));
    QCOMPARE(shop.vacationStartDate, std::optional<QString>(start));
    QCOMPARE(shop.vacationEndDate, std::optional<QString>(end));
    // The JSON contradicts the expected flags on purpose: its `vacation_status` is true where the
    // first two rows want false, and its `temporary_close` is 0 where the last row wants true.
    // Reading the shop's own keys would therefore fail in every row.
    QCOMPARE(shop.vacationStatus, std::optional<bool>(vacation));
    QCOMPARE(shop.temporaryClose, std::optional<bool>(closed));

    // With no configuration given the in-house shop is open, whatever its own keys say.
    const Shop none = Shop::fromJson(document->root(), true, nullptr);
    // QString treats null and empty as equal, so this accepts either, but the optional itself must
    // be set.
    QCOMPARE(none.vacationStartDate, std::optional<QString>(QString()));
    QCOMPARE(none.vacationStatus, std::optional<bool>(false));

    // Ordinary mode reads the shop's own keys, and its "id" must be an integer.
    QVERIFY(!read<Shop>(json));
}

// A rating that is missing or null becomes 0.0, and numeric text is converted. A value that is
// present but not a number, such as "n/a" or `true`, leaves the rating unset instead of falling
// back to 0.0.
void TestShopRecords::sellerAverageRating_data()
{
    QTest::addColumn<QByteArray>("member");
    QTest::addColumn<QVariant>("expected");
    QTest::newRow("absent") << QByteArray() << QVariant(0.0);
    QTest::newRow("null") << QByteArray(R"("average_rating":null)") << QVariant(0.0);
    QTest::newRow("text 4.5") << QByteArray(R"("average_rating":"4.5")") << QVariant(4.5);
    QTest::newRow("4") << QByteArray(R"("average_rating":4)") << QVariant(4.0);
    QTest::newRow("n/a") << QByteArray(R"("average_rating":"n/a")") << QVariant();
    QTest::newRow("true") << QByteArray(R"("average_rating":true)") << QVariant();
}

void TestShopRecords::sellerAverageRating()
{
    QFETCH(QByteArray, member);
    QFETCH(QVariant, expected);
    const std::optional<Seller> seller = read<Seller>(sellerJson(member));
    // Passing for every row also shows that an unreadable rating does not reject the seller.
    QVERIFY(seller);
    QCOMPARE(number(seller->averageRating), expected);
}

// `record` picks the type to read and `reads` says whether a record should come back. The rows
// with `true` mark how far the leniency goes, next to similar rows that must fail.
void TestShopRecords::rejected_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("reads");
    // Has no braces, so a row can put another member in front, and no "id", because a seller may
    // lack one. The row of numbers as text reads without it.
    const QByteArray required = R"("pos_status":1,"minimum_order_amount":0,"free_delivery_status":0,"free_delivery_over_amount":100)";
    QTest::newRow("seller as sent") << "seller" << sellerJson() << true;
    QTest::newRow("seller numbers as text")
        << "seller" << QByteArray(R"({"pos_status":"1","minimum_order_amount":"12.5","free_delivery_status":"0","free_delivery_over_amount":"100"})")
        << true;
    QTest::newRow("seller without pos_status")
        << "seller" << QByteArray(R"({"minimum_order_amount":0,"free_delivery_status":0,"free_delivery_over_amount":100})") << false;
    QTest::newRow("seller pos_status words") << "seller" << QByteArray(R"({"pos_status":"yes","minimum_order_amount":0,"free_delivery_status":0,"free_delivery_over_amount":1})") << false;
    QTest::newRow("seller minimum amount words")
        << "seller" << QByteArray(R"({"pos_status":1,"minimum_order_amount":"n/a","free_delivery_status":0,"free_delivery_over_amount":1})") << false;
    QTest::newRow("seller without free delivery over")
        << "seller" << QByteArray(R"({"pos_status":1,"minimum_order_amount":0,"free_delivery_status":0})") << false;
    // An "id" may be left out, but when present it must be a number; the four required amounts and
    // statuses do accept numeric text.
    QTest::newRow("seller id as text") << "seller" << QByteArray(R"({"id":"4",)" + required + "}") << false;
    QTest::newRow("seller's shop without seller_id") << "seller" << QByteArray(R"({"shop":{"name":"x"},)" + required + "}") << false;
    // Inside the shop the rule is looser than for the seller's own "id": "4" is converted, while
    // "four" in the next row rejects the seller along with its shop.
    QTest::newRow("seller's shop seller_id as text") << "seller" << QByteArray(R"({"shop":{"seller_id":"4"},)" + required + "}") << true;
    QTest::newRow("seller's shop seller_id words") << "seller" << QByteArray(R"({"shop":{"seller_id":"four"},)" + required + "}") << false;
    // The second entry has only an "id" and lacks the required numbers. One bad seller fails the
    // whole page rather than being skipped.
    QTest::newRow("seller page of a broken seller")
        << "page" << QByteArray(R"({"total_size":2,"offset":1,"sellers":[)" + sellerJson() + R"(,{"id":5}]})") << false;
    QTest::newRow("seller page offset as text") << "page" << QByteArray(R"({"offset":"1","sellers":[]})") << false;
    // The shop inside seller info wants real booleans, so 1 rejects the record here although
    // `Shop` reads the same 1 as true in shopFlags.
    QTest::newRow("info shop temporary_close 1")
        << "info" << QByteArray(R"({"seller":{"id":4,"shop":{"seller_id":4,"temporary_close":1}}})") << false;
    QTest::newRow("info shop vacation_status text")
        << "info" << QByteArray(R"({"seller":{"id":4,"shop":{"seller_id":4,"vacation_status":"true"}}})") << false;
    QTest::newRow("info shop without seller_id") << "info" << QByteArray(R"({"seller":{"shop":{"name":"x"}}})") << false;
    QTest::newRow("info minimum amount words") << "info" << QByteArray(R"({"minimum_order_amount":"n/a"})") << false;
    QTest::newRow("shop again without reviews_count") << "again" << QByteArray(R"({"unit_price":10})") << false;
    // The two required numbers differ: the unit price must be a JSON number, while `reviews_count`
    // may be text, as the row with "2" shows.
    QTest::newRow("shop again unit price as text") << "again" << QByteArray(R"({"unit_price":"10","reviews_count":2})") << false;
    QTest::newRow("shop again without unit price") << "again" << QByteArray(R"({"reviews_count":2})") << false;
    QTest::newRow("shop again reviews as text") << "again" << QByteArray(R"({"unit_price":10.5,"reviews_count":"2"})") << true;
    QTest::newRow("store vacation_status 1") << "store" << QByteArray(R"({"id":1,"vacation_status":1})") << false;
    QTest::newRow("store temporary_close 0") << "store" << QByteArray(R"({"id":1,"temporary_close":0})") << false;
    QTest::newRow("store coupon no object") << "store" << QByteArray(R"({"coupon_list":[5]})") << false;
    QTest::newRow("store storage no object") << "store" << QByteArray(R"({"storage":["x"]})") << false;
    // A store still reads with this seller inside it, although the same "n/a" rejects a `Seller`
    // read on its own.
    QTest::newRow("store seller minimum words") << "store" << QByteArray(R"({"seller":{"minimum_order_amount":"n/a"}})") << true;
}

// Only success or failure is compared, not the fields. The last branch takes "store" and also any
// unknown name, so a new kind of record needs its own branch or it is read as a store.
void TestShopRecords::rejected()
{
    QFETCH(QString, record);
    QFETCH(QByteArray, json);
    QFETCH(bool, reads);
    bool didRead = false;
    if (record == QLatin1String("seller"))
        didRead = read<Seller>(json).has_value();
    else if (record == QLatin1String("page"))
        didRead = read<SellerModel>(json).has_value();
    else if (record == QLatin1String("info"))
        didRead = read<SellerInfoModel>(json).has_value();
    else if (record == QLatin1String("again"))
        didRead = read<ShopAgainFromRecentStoreModel>(json).has_value();
    else
        didRead = read<MostPopularStoreModel>(json).has_value();
    QCOMPARE(didRead, reads);
}

// The rating is kept as text just as it was sent: 4.0 stays "4.0" and does not shrink to "4", and
// "4.50" keeps its last zero. The minimum amount is converted to a number and is zero when absent.
void TestShopRecords::sellerInfo_data()
{
    QTest::addColumn<QByteArray>("members");
    QTest::addColumn<QVariant>("avgRating");
    QTest::addColumn<double>("minimum");
    QTest::newRow("absent") << QByteArray() << QVariant() << 0.0;
    QTest::newRow("integer rating, integer minimum") << QByteArray(R"("avg_rating":4,"minimum_order_amount":10)")
                                                     << QVariant(QStringLiteral("4")) << 10.0;
    QTest::newRow("4.0 and text minimum") << QByteArray(R"("avg_rating":4.0,"minimum_order_amount":"12.5")")
                                          << QVariant(QStringLiteral("4.0")) << 12.5;
    QTest::newRow("text rating") << QByteArray(R"("avg_rating":"4.50")") << QVariant(QStringLiteral("4.50")) << 0.0;
}

void TestShopRecords::sellerInfo()
{
    QFETCH(QByteArray, members);
    QFETCH(QVariant, avgRating);
    QFETCH(double, minimum);
    // `members` goes after the seller, so here the comma is put in front of it, and only when the
    // row has members.
    const std::optional<SellerInfoModel> info = read<SellerInfoModel>(
        R"({"seller":{"id":4,"f_name":"Mariam","shop":{"seller_id":"4","name":"Home"}})" + (members.isEmpty() ? "" : "," + members)
        + "}");
    QVERIFY(info);
    QCOMPARE(info->avgRating ? QVariant(*info->avgRating) : QVariant(), avgRating);
    QCOMPARE(info->minimumOrderAmount, Money::fromDouble(minimum));
    // QVERIFY leaves the test on failure, so the pointers and optionals below are not dereferenced
    // when unset.
    QVERIFY(info->seller && info->seller->shop);
    QCOMPARE(info->seller->shop->sellerId, 4);
    // Neither flag is in the JSON, and both come out as plain false, whereas `Shop` leaves missing
    // flags unset.
    QCOMPARE(info->seller->shop->temporaryClose, false);
    QCOMPARE(info->seller->shop->vacationStatus, false);
}

// A page without "sellers" and a page with an empty list stay distinguishable: the first leaves
// the list unset, the second sets it with no entries.
void TestShopRecords::sellerPageWithoutSellers()
{
    const std::optional<SellerModel> none = read<SellerModel>(R"({"total_size":0,"offset":1})");
    QVERIFY(none && !none->sellers);
    const std::optional<SellerModel> empty = read<SellerModel>(R"({"total_size":0,"offset":1,"sellers":[]})");
    QVERIFY(empty && empty->sellers && empty->sellers->empty());
}

void TestShopRecords::moreStore_data()
{
    QTest::addColumn<QByteArray>("members");
    QTest::addColumn<QVariant>("rating");
    QTest::addColumn<int>("coupons"); // -1: none
    QTest::newRow("rating text") << QByteArray(R"("average_rating":"4.2","coupon_list":[])") << QVariant(4.2) << 0;
    QTest::newRow("rating 4") << QByteArray(R"("average_rating":4,"coupon_list":[{"id":1,"code":"A"}])") << QVariant(4.0) << 1;
    // A missing rating stays unset here, unlike the 0.0 that `Seller` gives. A missing coupon list
    // is also unset, which the -1 tells apart from the 0 of an empty list.
    QTest::newRow("rating absent, no coupons") << QByteArray(R"("vacation_status":true)") << QVariant() << -1;
    QTest::newRow("rating words") << QByteArray(R"("average_rating":"n/a","temporary_close":false)") << QVariant() << -1;
}

void TestShopRecords::moreStore()
{
    QFETCH(QByteArray, members);
    QFETCH(QVariant, rating);
    QFETCH(int, coupons);
    // The comma before `members` is fixed, so each row must supply at least one member; an empty
    // one would leave a trailing comma, which is not valid JSON.
    const std::optional<MostPopularStoreModel> store = read<MostPopularStoreModel>(R"({"id":3,"name":"Dar",)" + members + "}");
    QVERIFY(store);
    QCOMPARE(number(store->averageRating), rating);
    QCOMPARE(store->couponList ? int(store->couponList->size()) : -1, coupons);
}

// The stored path is returned even with status 404 or 500, and the banner shows that this works
// without a "key" too.
void TestShopRecords::thumbnailKeepsPathAtAnyStatus()
{
    const std::optional<MostPopularStoreModel> store = read<MostPopularStoreModel>(
        R"({"image_full_url":{"key":"a.png","path":"http://x/a.png","status":404},"offer_banner_full_url":{"path":"http://x/o.png","status":500}})");
    QVERIFY(store && store->imageFullUrl && store->offerBannerFullUrl);
    QCOMPARE(store->imageFullUrl->pathOrEmpty(), QStringLiteral("http://x/a.png"));
    QCOMPARE(store->offerBannerFullUrl->pathOrEmpty(), QStringLiteral("http://x/o.png"));
}

// A `reviews_count` of 0 is accepted, so what counts is that the key is present. The nested seller
// is built by the same helper as the standalone ones and must arrive with its "id" of 4.
void TestShopRecords::shopAgainItem()
{
    const std::optional<ShopAgainFromRecentStoreModel> item = read<ShopAgainFromRecentStoreModel>(
        R"({"id":1,"user_id":2,"name":"Mug","unit_price":12,"reviews_count":0,"seller":)" + sellerJson() + "}");
    QVERIFY(item && item->seller);
    QCOMPARE(item->unitPrice, 12_money);
    QCOMPARE(item->seller->id, std::optional<qint64>(4));
}

void TestShopRecords::sampleCatalogueSellersRead()
{
    for (const QString &language : {QStringLiteral("en"), QStringLiteral("ar")}) {
        const Json sellers = SampleCatalogue::inLanguage(SampleCatalogue::source()["sellers"], language);
        // The exact count also stops the loop below from passing on an empty list. It has to
        // follow the catalogue when sellers are added or removed.
        QCOMPARE(sellers.size(), size_t(16));
        for (const Json &entry : sellers) {
            const std::optional<Seller> seller = readRecord<Seller>(JsonValue(entry["seller"]));
            QVERIFY(seller && seller->shop);
            // The entry and the seller nested in it each carry an id, and the two must agree.
            QCOMPARE(seller->id, std::optional<qint64>(entry["id"].get<qint64>()));
        }
        const Json inhouse = SampleCatalogue::inLanguage(SampleCatalogue::source()["inhouse"]["shop"], language);
        // This is the ordinary reading, not the in-house mode, so the sample in-house shop has to
        // be valid by its own keys.
        QVERIFY(readRecord<Shop>(JsonValue(inhouse)));
    }
}

// The class with Q_OBJECT is defined in a .cpp, so its moc output has to be included after it;
// without that the meta-object code would be missing at link time.
QORVEL_TEST_MAIN(TestShopRecords)
#include "tst_shop_records.moc"
