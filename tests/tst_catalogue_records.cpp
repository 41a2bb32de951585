/*
 * Checks that the catalogue's JSON becomes the right C++ records, that wrong-typed JSON is
 * refused, and that records write their keys back in a fixed order. Most tests are tables: a row
 * gives a JSON fragment and a field name, read() turns the text into a record, and productField()
 * or detailsField() turns the named member into a QVariant to compare with the row's. The two
 * product shapes are tested apart, since the list form (Product) accepts some text forms that the
 * details form (ProductDetailsModel) refuses. The last tests run the same readers over the sample
 * catalogue, so they depend on the ids, counts and picture files it ships with.
 */
#include "money_testing.h"

#include "common/models/installment_preview.h"
#include "common/models/product_model.h"
#include "common/models/product_pricing.h"
#include "features/product_details/domain/models/product_details_model.h"
#include "helper/json_full.h"
#include "helper/json_reader.h"
#include "features/product_details/utils/product_helper.h"
#include "sample_catalogue.h"
#include "test_env.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <functional>
#include <map>
#include <limits>

namespace {

// Parses the text and hands the document to the reader for T. Text that is not JSON stops the
// whole run instead of giving nullopt, because the tests for refused input expect nullopt: a
// typing slip in a row would otherwise pass as a correct refusal. An empty result therefore means
// that the JSON was well formed and the reader turned it down.
template<typename T>
std::optional<T> read(const QByteArray &text)
{
    const std::optional<JsonDocument> document = JsonDocument::parse(text);
    if (!document)
        qFatal("not JSON: %s", text.left(200).constData());
    return readRecord<T>(*document);
}

// A details answer of the keys it must carry, `extra` members before them.
QByteArray details(const QByteArray &extra = QByteArray())
{
    // These eight members are the smallest details answer that reads;
    // strictFailuresGiveNoRecord_data() takes them away one at a time. Their values are seen again
    // in the "required numbers kept" row, where unit_price 100, tax 5 and discount 0 give "100 5
    // 0".
    const QByteArray required = R"("variant_product":1,"attributes":[],"unit_price":100,"purchase_price":60,)"
                                R"("tax":5,"discount":0,"request_status":1,"shipping_cost":5)";
    // `extra` is bare members without braces or a trailing comma, since the comma is added here
    // only when there is something to separate: "reviews_count":7 becomes
    // {"reviews_count":7,"variant_product":1,...}. A trailing comma in a row would give ",," and
    // stop the run in read().
    return "{" + (extra.isEmpty() ? QByteArray() : extra + ",") + required + "}";
}

// The overloads map a missing value to an invalid QVariant, which is what kAbsent holds. A present
// zero stays distinct from a missing one, so a row can tell "defaults to 0" from "has no default".
QVariant optionalValue(const std::optional<qint64> &v)
{
    return v ? QVariant::fromValue(*v) : QVariant();
}

// Money is compared by its exact text, so rows write the expected amount as a string such as
// "99.5" and no floating-point rounding enters the comparison.
QVariant optionalValue(const std::optional<Money> &v)
{
    return exactVariant(v);
}

// A present but empty string gives a valid QVariant, unlike a missing one. The "thumbnail not
// available" row needs that difference: it expects an empty path, not an absent one.
QVariant optionalValue(const std::optional<QString> &v)
{
    return v ? QVariant(*v) : QVariant();
}

// As with strings, a present list without entries stays a valid QVariant and does not equal
// kAbsent.
QVariant optionalValue(const std::optional<QStringList> &v)
{
    return v ? QVariant(*v) : QVariant();
}

// What a test looks at in a product, by name; an absent field is an invalid QVariant.
QVariant productField(const Product &p, const QString &field)
{
    // The names are matched one by one and need not be JSON keys: those with a space, such as
    // "colour codes", stand for a value worked out here. A new name used in productReads_data()
    // needs its own branch in this function.
    if (field == QLatin1String("id"))
        return optionalValue(p.id);
    if (field == QLatin1String("tax_model"))
        return p.tax_model;
    // The member is a plain number and not an optional, so this branch cannot report absence; a
    // missing key shows up as the record's default, 0.
    if (field == QLatin1String("current_stock"))
        return QVariant::fromValue(p.current_stock);
    if (field == QLatin1String("reviews_count"))
        return optionalValue(p.reviews_count);
    if (field == QLatin1String("unit_price"))
        return optionalValue(p.unit_price);
    // Three cases stay apart: no list gives an invalid QVariant, an empty list gives an empty
    // string list, and a colour without a code gives "-" in its place, so the positions still
    // match the input.
    if (field == QLatin1String("colour codes")) {
        if (!p.colors_formatted)
            return {};
        QStringList codes;
        for (const ProductColors &c : *p.colors_formatted)
            codes.append(c.code.value_or(QStringLiteral("-")));
        return codes;
    }
    // Only the number of entries is reported here, while the "categories" of detailsField() lists
    // the ids. The two functions share some names but not their meaning.
    if (field == QLatin1String("categories"))
        return p.category_ids ? QVariant::fromValue(qint64(p.category_ids->size())) : QVariant();
    // The average is kept as text in the record, so the rows can check that "4.5000" and "5.0"
    // keep their written form, which a number would lose.
    if (field == QLatin1String("averages")) {
        if (!p.rating)
            return {};
        QStringList averages;
        for (const Rating &r : *p.rating)
            averages.append(r.average);
        return averages;
    }
    // A missing sale and a sale without a readable amount are different results: the first gives
    // "no sale", the second an invalid QVariant. Without the marker text, a reader that lost the
    // whole sale would pass the "n/a" row.
    if (field == QLatin1String("discount_amount"))
        return p.clearance_sale ? optionalValue(p.clearance_sale->discount_amount) : QVariant(QStringLiteral("no sale"));
    // The same two levels as for the sale: "no brand" when the object is missing, an invalid
    // QVariant when the brand is there without a name.
    if (field == QLatin1String("brand"))
        return p.brand ? optionalValue(p.brand->name) : QVariant(QStringLiteral("no brand"));
    if (field == QLatin1String("variation prices")) {
        if (!p.variation)
            return {};
        QStringList prices;
        for (const Variation &v : *p.variation)
            prices.append(v.price.exactText());
        return prices;
    }
    // Looks at the first choice option alone. A missing list and an empty one both give an invalid
    // QVariant, which also keeps front() from being called on an empty container.
    if (field == QLatin1String("options")) {
        if (!p.choice_options || p.choice_options->empty())
            return {};
        return optionalValue(p.choice_options->front().options);
    }
    // An invalid QVariant can mean either no thumbnail or a thumbnail without a path, so a row
    // that expects absence here would not tell the two apart.
    if (field == QLatin1String("thumbnail path"))
        return p.thumbnail_full_url ? optionalValue(p.thumbnail_full_url->path) : QVariant();
    // A misspelt field name ends the run. Returning an invalid QVariant instead would make the
    // misspelling match any row that expects kAbsent.
    qFatal("unknown field %s", qPrintable(field));
}

// The counterpart of productField() for the details record. Members that are plain values here,
// such as reviews_count and minimum_order_qty, report their default when the key is missing; the
// optional ones report an invalid QVariant.
QVariant detailsField(const ProductDetailsModel &p, const QString &field)
{
    if (field == QLatin1String("minimum_order_qty"))
        return QVariant::fromValue(p.minimum_order_qty);
    // Packs id, shop name and average rating into one text, with -1 for a missing id or rating and
    // an empty name for a missing shop. The row "seller with its shop" expects "3 Dar 0" from a
    // seller without a rating key, so the 0 comes from the record itself and not from the fallback
    // here.
    if (field == QLatin1String("seller"))
        return p.seller ? QVariant(QStringLiteral("%1 %2 %3")
                                       .arg(p.seller->id.value_or(-1))
                                       .arg(p.seller->shop ? p.seller->shop->name.value_or(QString()) : QString())
                                       .arg(p.seller->averageRating.value_or(-1)))
                        : QVariant();
    if (field == QLatin1String("reviews_count"))
        return QVariant::fromValue(p.reviews_count);
    if (field == QLatin1String("average_review"))
        return p.average_review;
    if (field == QLatin1String("current_stock"))
        return optionalValue(p.current_stock);
    if (field == QLatin1String("images")) {
        if (!p.images_full_url)
            return {};
        return QVariant::fromValue(qint64(p.images_full_url->size()));
    }
    // The flag has three states: true, false, and absent when the answer had no image list.
    // Folding absent into false would hide the difference that the "images absent: flag" row
    // checks.
    if (field == QLatin1String("allImagesEmpty"))
        return p.allImagesEmpty ? QVariant(*p.allImagesEmpty) : QVariant();
    // An entry becomes "extension:value|value", and an extension without values keeps its colon,
    // as in "epub:". Entries come out in the record's own order, so a container that sorted its
    // keys would put epub before pdf and break the "extensions in order" row.
    if (field == QLatin1String("extensions")) {
        if (!p.digital_product_extensions)
            return {};
        QStringList entries;
        for (const auto &[extension, values] : *p.digital_product_extensions)
            entries.append(extension + QLatin1Char(':') + values.join(QLatin1Char('|')));
        return entries;
    }
    // The list is a plain container without an absent state: a missing key is seen as a count of
    // 0.
    if (field == QLatin1String("digital variation count"))
        return QVariant::fromValue(qint64(p.digital_variation.size()));
    if (field == QLatin1String("restock"))
        return p.restock_requested_list;
    // A "-" would show an entry that was kept without a colour. The rows expect such entries to be
    // gone from the list, so the marker makes a failure visible.
    if (field == QLatin1String("colour images")) {
        if (!p.color_images_full_url)
            return {};
        QStringList colours;
        for (const ColorImagesFullUrl &c : *p.color_images_full_url)
            colours.append(c.color.value_or(QStringLiteral("-")));
        return colours;
    }
    // Shows four of the offer's members, enough to tell a read offer from the default "no 0 0 0".
    // The remaining members are covered by installmentPreviewReads().
    if (field == QLatin1String("instalment")) {
        const InstallmentPreview &i = p.installment;
        const QString available = i.available ? QStringLiteral("yes") : QStringLiteral("no");
        return QStringLiteral("%1 %2 %3 %4").arg(available, i.percentage).arg(i.months).arg(i.total_price);
    }
    if (field == QLatin1String("authors"))
        return optionalValue(p.digital_product_authors_names);
    if (field == QLatin1String("publishers"))
        return optionalValue(p.digital_product_publishing_house_names);
    if (field == QLatin1String("categories")) {
        if (!p.category_ids)
            return {};
        QStringList ids;
        for (const ProductDetailsCategoryIds &c : *p.category_ids)
            ids.append(c.id.value_or(QStringLiteral("-")));
        return ids;
    }
    // The two ids are printed as "product/customer". Both are plain numbers in the record, so a
    // product_id sent as "112" appears as 112.
    if (field == QLatin1String("review ids")) {
        if (!p.reviews)
            return {};
        QStringList ids;
        for (const Reviews &r : *p.reviews)
            ids.append(QStringLiteral("%1/%2").arg(r.product_id).arg(r.customer_id));
        return ids;
    }
    if (field == QLatin1String("variation prices")) {
        if (!p.variation)
            return {};
        QStringList prices;
        for (const Variation &v : *p.variation)
            prices.append(v.price.exactText());
        return prices;
    }
    // The three amounts are required by the reader and have no absent state, so they can be
    // printed without a fallback.
    if (field == QLatin1String("prices"))
        return QStringLiteral("%1 %2 %3").arg(p.unit_price.exactText(), p.tax.exactText(), p.discount.exactText());
    qFatal("unknown field %s", qPrintable(field));
}

// Widens an int literal to qint64, the type that optionalValue() and the field functions store, so
// both sides of a comparison hold the same type.
QVariant i64(qint64 n)
{
    return QVariant::fromValue(n);
}

// An invalid QVariant equals another invalid one and differs from an empty string, an empty list
// or a zero, which makes it the expected value for "the record holds nothing here".
const QVariant kAbsent;

} // namespace

// Qt Test runs the private slots in the order they are declared, and a slot whose name ends in
// _data fills the table for the slot before that suffix, which is then run once per row. Renaming
// one of a pair without the other leaves the test without its rows.
class TestCatalogueRecords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Rows give a complete product object, unlike the rows of detailsRead_data(), which hold only
    // extra members. Where a key has no field worth showing, the row looks at a neighbour such as
    // current_stock, which proves that the key did not make the reader refuse the product.
    void productReads_data();
    void productReads();
    void emptyProductTakesItsDefaults();
    void productPage_data();
    void productPage();
    void clearanceSaleWritesItsKeysInOrder();

    // Rows hold members that details() puts in front of the required ones, so a row with empty
    // `extra` tests what a missing key becomes.
    void detailsRead_data();
    void detailsRead();
    void detailsWithoutDetailsKeepDefaults();
    void nestedRecordsWriteTheirKeysInOrder_data();
    void nestedRecordsWriteTheirKeysInOrder();
    void installmentPreviewReads_data();
    void installmentPreviewReads();

    // Rows are whole documents that must give nullopt. Many have a near twin among the accepted
    // rows, and the pair marks the border: reviews_count "7" is read, 7.5 is refused.
    void strictFailuresGiveNoRecord_data();
    void strictFailuresGiveNoRecord();

    // One row per language, since the sample builds its texts by language and a translated entry
    // could break a reader that the other language satisfies.
    void everySampleProductReads_data();
    void everySampleProductReads();
    void sampleProductsReadWhatTheyShow();
    void samplePageReadsAsAPage();
    void everySamplePictureExists();
};

// ---- the catalogue's product record ----

void TestCatalogueRecords::productReads_data()
{
    QTest::addColumn<QByteArray>("product");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("expected");

    // Missing and null must both give "exclude". The two are separate cases for a reader, because
    // a null key is present and could otherwise be refused as a value that is not text.
    QTest::newRow("tax_model absent") << QByteArray(R"({"id":1})") << "tax_model" << QVariant("exclude");
    QTest::newRow("tax_model null") << QByteArray(R"({"tax_model":null})") << "tax_model" << QVariant("exclude");
    QTest::newRow("tax_model include") << QByteArray(R"({"tax_model":"include"})") << "tax_model" << QVariant("include");
    QTest::newRow("current_stock absent") << QByteArray("{}") << "current_stock" << i64(0);
    QTest::newRow("current_stock null") << QByteArray(R"({"current_stock":null})") << "current_stock" << i64(0);
    QTest::newRow("current_stock 3") << QByteArray(R"({"current_stock":3})") << "current_stock" << i64(3);
    QTest::newRow("reviews_count 7") << QByteArray(R"({"reviews_count":7})") << "reviews_count" << i64(7);
    // This count may come as a number or as text, and both give the number 7. current_stock is
    // stricter: "3" as text is among the refused rows.
    QTest::newRow("reviews_count \"7\"") << QByteArray(R"({"reviews_count":"7"})") << "reviews_count" << i64(7);
    QTest::newRow("reviews_count absent") << QByteArray("{}") << "reviews_count" << kAbsent;
    QTest::newRow("unit_price integer") << QByteArray(R"({"unit_price":100})") << "unit_price" << QVariant("100");
    QTest::newRow("unit_price decimal") << QByteArray(R"({"unit_price":99.5})") << "unit_price" << QVariant("99.5");

    QTest::newRow("colours as a list") << QByteArray(R"({"colors_formatted":[{"name":"Red","code":"#B83A3A"},{"code":"#102D40"}]})")
                                       << "colour codes" << QVariant(QStringList{"#B83A3A", "#102D40"});
    // The same list as in the row above, but sent as a string that itself contains JSON. The
    // reader has to parse that string a second time and reach the same two codes.
    QTest::newRow("colours as text")
        << QByteArray(R"({"colors_formatted":"[{\"name\":\"Red\",\"code\":\"#B83A3A\"},{\"code\":\"#102D40\"}]"})")
        << "colour codes" << QVariant(QStringList{"#B83A3A", "#102D40"});
    QTest::newRow("colours null") << QByteArray(R"({"colors_formatted":null})") << "colour codes" << kAbsent;
    // Two entries are expected although the second has no id and a null position: incomplete
    // entries are kept, not skipped.
    QTest::newRow("categories as text") << QByteArray(R"({"category_ids":"[{\"id\":\"2\",\"position\":1},{\"position\":null}]"})")
                                        << "categories" << i64(2);
    // The spaces in " S" and " M " must survive. A reader that trimmed the options would fail here
    // and again on the sample shirt, product 112.
    QTest::newRow("options in server order")
        << QByteArray(R"({"choice_options":[{"name":"choice_1","title":"Size","options":[" S"," M ","L"]}]})") << "options"
        << QVariant(QStringList{" S", " M ", "L"});

    // The text "null" counts as no list, not as a broken one. Other text that does not hold a
    // list, such as "1,2", makes the reader refuse the product.
    QTest::newRow("attributes \"null\"") << QByteArray(R"({"attributes":"null","current_stock":2})") << "current_stock"
                                         << i64(2);
    QTest::newRow("attributes as text") << QByteArray(R"({"attributes":"[\"1\",\"2\"]","current_stock":2})")
                                        << "current_stock" << i64(2);
    // The elements may be of mixed kinds, here a number, a text and a null; the list is still
    // accepted.
    QTest::newRow("attributes as a list") << QByteArray(R"({"attributes":[1,"2",null],"current_stock":2})")
                                          << "current_stock" << i64(2);
    QTest::newRow("images as text") << QByteArray(R"({"images":"[\"a.png\"]","current_stock":2})") << "current_stock"
                                    << i64(2);

    // The average keeps the form it was sent in: 4.5 gives "4.5", "4.5000" keeps its zeros, 5.0
    // does not shrink to "5" and 2 does not grow to "2.0".
    QTest::newRow("average 4.5") << QByteArray(R"({"rating":[{"average":4.5,"product_id":1}]})") << "averages"
                                 << QVariant(QStringList{"4.5"});
    QTest::newRow("average \"4.5000\"") << QByteArray(R"({"rating":[{"average":"4.5000"}]})") << "averages"
                                        << QVariant(QStringList{"4.5000"});
    QTest::newRow("average 5.0") << QByteArray(R"({"rating":[{"average":5.0}]})") << "averages" << QVariant(QStringList{"5.0"});
    QTest::newRow("average 2") << QByteArray(R"({"rating":[{"average":2}]})") << "averages" << QVariant(QStringList{"2"});
    // A missing average becomes the word "null" and not an empty or absent text. Code that turns
    // the average into a number has to expect that word.
    QTest::newRow("average absent") << QByteArray(R"({"rating":[{"product_id":1}]})") << "averages"
                                    << QVariant(QStringList{"null"});
    QTest::newRow("average null") << QByteArray(R"({"rating":[{"average":null}]})") << "averages"
                                  << QVariant(QStringList{"null"});
    // An empty list stays a list: the expected value is an empty QStringList, not kAbsent.
    QTest::newRow("no ratings") << QByteArray(R"({"rating":[]})") << "averages" << QVariant(QStringList{});

    // The text stops in the middle of the sale object, so a row adds the amount and two closing
    // braces, one for the sale and one for the product.
    const QByteArray sale = R"({"clearance_sale":{"id":1,"discount_type":"flat","discount_amount":)";
    // The amount is read from text as well, and "12.50" equals 12.5 once it is Money, unlike a
    // rating average, whose zeros are kept.
    QTest::newRow("discount_amount \"12.50\"") << sale + R"("12.50"}})" << "discount_amount" << QVariant("12.5");
    QTest::newRow("discount_amount 12") << sale + "12}}" << "discount_amount" << QVariant("12");
    QTest::newRow("discount_amount 12.5") << sale + "12.5}}" << "discount_amount" << QVariant("12.5");
    QTest::newRow("discount_amount null") << sale + "null}}" << "discount_amount" << kAbsent;
    // An unreadable amount is dropped and the sale stays. That is more lenient than the sale's id,
    // which makes the whole product fail when it comes as text.
    QTest::newRow("discount_amount \"n/a\"") << sale + R"("n/a"}})" << "discount_amount" << kAbsent;
    QTest::newRow("discount_amount true") << sale + "true}}" << "discount_amount" << kAbsent;
    QTest::newRow("clearance_sale null") << QByteArray(R"({"clearance_sale":null})") << "discount_amount"
                                         << QVariant(QStringLiteral("no sale"));

    QTest::newRow("brand keeps its name") << QByteArray(R"({"brand":{"id":4,"name":"Barq","image":"barq.png"}})") << "brand"
                                          << QVariant("Barq");
    QTest::newRow("brand null") << QByteArray(R"({"brand":null})") << "brand" << QVariant(QStringLiteral("no brand"));
    QTest::newRow("brand without name") << QByteArray(R"({"brand":{"id":4}})") << "brand" << kAbsent;

    QTest::newRow("variation price 100") << QByteArray(R"({"variation":[{"type":"Red","price":100,"sku":null,"qty":3}]})")
                                         << "variation prices" << QVariant(QStringList{"100"});
    QTest::newRow("variations as text") << QByteArray(R"({"variation":"[{\"type\":\"Red\",\"price\":9.5}]"})")
                                        << "variation prices" << QVariant(QStringList{"9.5"});
    // With status 404 the path in the JSON is not used: the record holds an empty path, which is
    // present and therefore not kAbsent.
    QTest::newRow("thumbnail not available")
        << QByteArray(R"({"thumbnail_full_url":{"key":"def.png","path":"https://x/def.png","status":404}})")
        << "thumbnail path" << QVariant(QString());
    // "4.50" and "2" are accepted here as text forms of shipping_cost and minimum_order_qty. The
    // details record is stricter on some of these keys: it refuses refundable "1".
    QTest::newRow("text-form numbers pass")
        << QByteArray(R"({"id":3,"refundable":"1","shipping_cost":"4.50","multiply_qty":0,"minimum_order_qty":"2",)"
                      R"("wish_list_count":4})")
        << "id" << i64(3);
}

// QVERIFY leaves the function when it fails, so the optional is not dereferenced empty in the
// comparison below it.
void TestCatalogueRecords::productReads()
{
    QFETCH(QByteArray, product);
    QFETCH(QString, field);
    QFETCH(QVariant, expected);
    const std::optional<Product> p = read<Product>(product);
    QVERIFY(p);
    QCOMPARE(productField(*p, field), expected);
}

// Checks the bare object and the object full of nulls against the same expectations, because a
// field can be right for a missing key and still fail on an explicit null.
void TestCatalogueRecords::emptyProductTakesItsDefaults()
{
    const std::optional<Product> p = read<Product>("{}");
    QVERIFY(p);
    QCOMPARE(p->id, std::nullopt);
    QCOMPARE(p->name, std::nullopt);
    QVERIFY(!p->category_ids && !p->images_full_url && !p->colors_formatted && !p->choice_options && !p->variation);
    QVERIFY(!p->rating && !p->brand && !p->thumbnail_full_url && !p->clearance_sale);
    QCOMPARE(p->tax_model, QStringLiteral("exclude"));
    QCOMPARE(p->current_stock, 0);
    // The same with every key null.
    const std::optional<Product> nulls = read<Product>(
        R"({"id":null,"name":null,"category_ids":null,"images":null,"images_full_url":null,"attributes":null,)"
        R"("unit_price":null,"tax_model":null,"current_stock":null,"rating":null,"shipping_cost":null,)"
        R"("reviews_count":null,"minimum_order_qty":null,"brand":null,"thumbnail_full_url":null,"clearance_sale":null})");
    // That the record exists is the main point: none of these keys may refuse null. In the details
    // record some do, for example attributes.
    QVERIFY(nulls);
    QCOMPARE(nulls->tax_model, QStringLiteral("exclude"));
    QVERIFY(!nulls->category_ids && !nulls->images_full_url && !nulls->rating && !nulls->brand);
}

// In rows where `reads` is false the last three columns are only fillers, since productPage()
// returns before it looks at them.
void TestCatalogueRecords::productPage_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<bool>("reads");
    QTest::addColumn<QVariant>("totalSize");
    QTest::addColumn<qint64>("offset");
    QTest::addColumn<int>("products"); // -1: no list

    // limit and offset may come as text; the expected offset is the number 2. An empty products
    // list gives a count of 0, while a missing or null list gives -1.
    QTest::newRow("texts 10 and 2") << QByteArray(R"({"total_size":25,"limit":"10","offset":"2","products":[]})") << true
                                    << i64(25) << qint64(2) << 0;
    QTest::newRow("numbers") << QByteArray(R"({"total_size":25,"limit":10,"offset":1,"products":[{"id":1},{"id":2}]})")
                             << true << i64(25) << qint64(1) << 2;
    QTest::newRow("without products") << QByteArray(R"({"total_size":0,"limit":10,"offset":1})") << true << i64(0)
                                      << qint64(1) << -1;
    QTest::newRow("products null") << QByteArray(R"({"limit":10,"offset":1,"products":null})") << true << kAbsent
                                   << qint64(1) << -1;
    // The prices have no columns of their own. productPage() recognises the row by the words
    // min_price in its text and then expects 5 and 120.5, so another accepted row with that key
    // would need these same prices.
    QTest::newRow("prices as text") << QByteArray(R"({"limit":10,"offset":1,"min_price":"5","max_price":120.5})") << true
                                    << kAbsent << qint64(1) << -1;
    // limit and offset are the two keys a page cannot do without; total_size and products may be
    // missing.
    QTest::newRow("without limit") << QByteArray(R"({"total_size":25,"offset":"2","products":[]})") << false << kAbsent
                                   << qint64(0) << 0;
    QTest::newRow("limit null") << QByteArray(R"({"limit":null,"offset":1})") << false << kAbsent << qint64(0) << 0;
    QTest::newRow("without offset") << QByteArray(R"({"limit":10,"products":[]})") << false << kAbsent << qint64(0) << 0;
    // The text "2" is a valid offset but the number 2.0 is not: a decimal form is refused even
    // when its value is whole.
    QTest::newRow("offset 2.0") << QByteArray(R"({"limit":10,"offset":2.0})") << false << kAbsent << qint64(0) << 0;
    // total_size takes numbers only, in contrast to limit and offset beside it.
    QTest::newRow("total_size as text") << QByteArray(R"({"total_size":"25","limit":10,"offset":1})") << false << kAbsent
                                        << qint64(0) << 0;
    QTest::newRow("min_price words") << QByteArray(R"({"limit":10,"offset":1,"min_price":"cheap"})") << false << kAbsent
                                     << qint64(0) << 0;
    // The product list itself must be a real list. The second parse that category_ids and
    // variation get in a product does not apply here.
    QTest::newRow("products as text") << QByteArray(R"({"limit":10,"offset":1,"products":"[]"})") << false << kAbsent
                                      << qint64(0) << 0;
    QTest::newRow("product no object") << QByteArray(R"({"limit":10,"offset":1,"products":[1]})") << false << kAbsent
                                       << qint64(0) << 0;
    // The id "2" is text and breaks the second product, and the whole page is refused with it. The
    // good first product is not returned alone.
    QTest::newRow("one product broken") << QByteArray(R"({"limit":10,"offset":1,"products":[{"id":1},{"id":"2"}]})")
                                        << false << kAbsent << qint64(0) << 0;
}

// The first comparison covers both outcomes: a page that should fail but reads is as much an error
// as the reverse.
void TestCatalogueRecords::productPage()
{
    QFETCH(QByteArray, page);
    QFETCH(bool, reads);
    QFETCH(QVariant, totalSize);
    QFETCH(qint64, offset);
    QFETCH(int, products);
    const std::optional<ProductModel> model = read<ProductModel>(page);
    QCOMPARE(bool(model), reads);
    // Ends the rows that are meant to be refused; from here on the model exists and the remaining
    // columns count.
    if (!model)
        return;
    QCOMPARE(optionalValue(model->total_size), totalSize);
    QCOMPARE(model->offset, offset);
    QCOMPARE(model->products ? int(model->products->size()) : -1, products);
    if (page.contains("min_price")) {
        QCOMPARE(model->min_price, std::optional<double>(5));
        QCOMPARE(model->max_price, std::optional<double>(120.5));
    }
}

// The input has its keys out of order on purpose, and the output is compared as text, so both the
// order and the form of the values count. The amount sent as "15.00" must come out as the number
// 15.0.
void TestCatalogueRecords::clearanceSaleWritesItsKeysInOrder()
{
    const std::optional<ClearanceSale> sale = read<ClearanceSale>(
        R"({"updated_at":"2025-05-14T10:00:00.000000Z","id":16,"added_by":"seller","product_id":116,"setup_id":12,)"
        R"("user_id":2,"shop_id":2,"is_active":1,"discount_type":"percentage","discount_amount":"15.00",)"
        R"("created_at":"2025-05-12T10:00:00.000000Z"})");
    QVERIFY(sale);
    QCOMPARE(sale->toJson().dump(),
             std::string(R"({"id":16,"added_by":"seller","product_id":116,"setup_id":12,"user_id":2,"shop_id":2,)"
                         R"("is_active":1,"discount_type":"percentage","discount_amount":15.0,)"
                         R"("created_at":"2025-05-12T10:00:00.000000Z","updated_at":"2025-05-14T10:00:00.000000Z"})"));
    // An empty sale writes its eleven keys with null and leaves none out. Other records differ on
    // this: a colour image without a picture drops the key.
    QCOMPARE(ClearanceSale().toJson().dump(),
             std::string(R"({"id":null,"added_by":null,"product_id":null,"setup_id":null,"user_id":null,"shop_id":null,)"
                         R"("is_active":null,"discount_type":null,"discount_amount":null,"created_at":null,"updated_at":null})"));
}

// ---- the product page's record ----

void TestCatalogueRecords::detailsRead_data()
{
    QTest::addColumn<QByteArray>("extra");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("expected");

    // The default is 1 here, not 0, so a product that does not state a minimum can be ordered
    // singly.
    QTest::newRow("minimum_order_qty absent") << QByteArray() << "minimum_order_qty" << i64(1);
    QTest::newRow("minimum_order_qty 5") << QByteArray(R"("minimum_order_qty":5)") << "minimum_order_qty" << i64(5);
    QTest::newRow("minimum_order_qty \"5\"") << QByteArray(R"("minimum_order_qty":"5")") << "minimum_order_qty" << i64(5);
    QTest::newRow("reviews_count absent") << QByteArray() << "reviews_count" << i64(0);
    QTest::newRow("reviews_count \"7\"") << QByteArray(R"("reviews_count":"7")") << "reviews_count" << i64(7);
    QTest::newRow("average absent") << QByteArray() << "average_review" << QVariant("null");
    QTest::newRow("average 4.5") << QByteArray(R"("average_review":4.5)") << "average_review" << QVariant("4.5");
    QTest::newRow("average 4") << QByteArray(R"("average_review":4)") << "average_review" << QVariant("4");
    QTest::newRow("average \"4.5000\"") << QByteArray(R"("average_review":"4.5000")") << "average_review"
                                        << QVariant("4.5000");
    // The list form gives 0 for a missing current_stock, the details form leaves it absent. Code
    // that handles both records cannot treat the two alike.
    QTest::newRow("current_stock has no default") << QByteArray() << "current_stock" << kAbsent;
    QTest::newRow("required numbers kept") << QByteArray() << "prices" << QVariant("100 5 0");

    // The two images differ in their status: with 200 the path is usable, with 404 it is treated
    // as empty. The rows below combine them to drive allImagesEmpty.
    const QByteArray ok = R"({"key":"a.png","path":"https://x/a.png","status":200})";
    const QByteArray gone = R"({"key":"b.png","path":"https://x/b.png","status":404})";
    QTest::newRow("images absent: list") << QByteArray() << "images" << kAbsent;
    QTest::newRow("images absent: flag") << QByteArray() << "allImagesEmpty" << kAbsent;
    QTest::newRow("images empty: list") << QByteArray(R"("images_full_url":[])") << "images" << i64(0);
    // An empty list sets the flag to true, while a missing list leaves it unset: no pictures is
    // not the same as nothing said about pictures.
    QTest::newRow("images empty: flag") << QByteArray(R"("images_full_url":[])") << "allImagesEmpty" << QVariant(true);
    QTest::newRow("images none available") << R"("images_full_url":[)" + gone + "," + gone + "]" << "allImagesEmpty"
                                           << QVariant(true);
    // One usable path is enough to make the flag false, wherever it stands; here the unusable
    // image comes first, so looking only at the front would give the wrong answer.
    QTest::newRow("images one with a path") << R"("images_full_url":[)" + gone + "," + ok + "]" << "allImagesEmpty"
                                            << QVariant(false);
    QTest::newRow("images null") << QByteArray(R"("images_full_url":null)") << "allImagesEmpty" << kAbsent;

    // An empty list is accepted where an object is expected and counts as absent. Text in the same
    // place is refused.
    QTest::newRow("extensions as an empty list") << QByteArray(R"("digital_product_extensions":[])") << "extensions"
                                                 << kAbsent;
    QTest::newRow("extensions absent") << QByteArray() << "extensions" << kAbsent;
    QTest::newRow("extensions, one") << QByteArray(R"("digital_product_extensions":{"pdf":["Standard","Illustrated"]})")
                                     << "extensions" << QVariant(QStringList{"pdf:Standard|Illustrated"});
    // The keys are not in alphabetical order, so this row fails if the reader sorts them. An
    // extension with an empty list is kept as "epub:".
    QTest::newRow("extensions in order")
        << QByteArray(R"("digital_product_extensions":{"pdf":["Standard"],"epub":[],"mobi":["A"]})") << "extensions"
        << QVariant(QStringList{"pdf:Standard", "epub:", "mobi:A"});
    QTest::newRow("digital_variation absent") << QByteArray() << "digital variation count" << i64(0);
    QTest::newRow("digital_variation two")
        << QByteArray(R"("digital_variation":[{"id":1,"price":9},{"id":2,"price":14,"variant_key":"pdf-Illustrated"}])")
        << "digital variation count" << i64(2);

    // Missing and null both become an empty list, so callers can loop over it without a check
    // first.
    QTest::newRow("restock absent") << QByteArray() << "restock" << QVariant(QStringList{});
    QTest::newRow("restock null") << QByteArray(R"("restock_requested_list":null)") << "restock" << QVariant(QStringList{});
    // Nulls inside the list are skipped, but a number inside it makes the reader refuse the whole
    // record.
    QTest::newRow("restock skips nulls") << QByteArray(R"("restock_requested_list":["Navy-XL-Linen",null])") << "restock"
                                         << QVariant(QStringList{"Navy-XL-Linen"});

    // Four entries go in and two come out: the one without a color key and the one with a null
    // color are left out. The count can therefore be smaller than the number of entries sent.
    QTest::newRow("colour images skip those without colour")
        << QByteArray(R"("color_images_full_url":[{"color":"B83A3A","image_name":null},{"image_name":{"status":200}},)"
                      R"({"color":null},{"color":"102D40"}])")
        << "colour images" << QVariant(QStringList{"B83A3A", "102D40"});
    QTest::newRow("colour images absent") << QByteArray() << "colour images" << kAbsent;

    // A missing offer and one of the wrong kind both end in the defaults instead of a refusal. The
    // list row holds an object with available true, which must not be picked up from inside the
    // list.
    QTest::newRow("instalment absent") << QByteArray() << "instalment" << QVariant("no 0 0 0");
    QTest::newRow("instalment null") << QByteArray(R"("installment":null)") << "instalment" << QVariant("no 0 0 0");
    QTest::newRow("instalment number") << QByteArray(R"("installment":3)") << "instalment" << QVariant("no 0 0 0");
    QTest::newRow("instalment list") << QByteArray(R"("installment":[{"available":true}])") << "instalment"
                                     << QVariant("no 0 0 0");
    QTest::newRow("instalment text") << QByteArray(R"("installment":"yes")") << "instalment" << QVariant("no 0 0 0");
    QTest::newRow("instalment offered")
        << QByteArray(R"("installment":{"available":true,"percentage":"12.5","months":6,"total_price":449})") << "instalment"
        << QVariant("yes 12.5 6 449");

    // Plain text gives an absent list and the product still reads, whereas a number in the same
    // place makes the reader refuse it.
    QTest::newRow("authors as text") << QByteArray(R"("digital_product_authors_names":"Huda Al-Tamimi")") << "authors"
                                     << kAbsent;
    QTest::newRow("authors as a list") << QByteArray(R"("digital_product_authors_names":["Huda Al-Tamimi","Omar"])")
                                       << "authors" << QVariant(QStringList{"Huda Al-Tamimi", "Omar"});
    QTest::newRow("publishers as text") << QByteArray(R"("digital_product_publishing_house_names":"Dar")") << "publishers"
                                        << kAbsent;
    QTest::newRow("publishers as a list") << QByteArray(R"("digital_product_publishing_house_names":["Dar"])")
                                          << "publishers" << QVariant(QStringList{"Dar"});

    // The ids of the details form are texts and stay texts; the number 2 as an id is among the
    // refused rows.
    QTest::newRow("category ids are texts") << QByteArray(R"("category_ids":[{"id":"2","position":1},{"id":"16","position":2}])")
                                            << "categories" << QVariant(QStringList{"2", "16"});
    QTest::newRow("review ids as text")
        << QByteArray(R"("reviews":[{"id":1,"product_id":"112","customer_id":4,"attachment":["a.png"]}])") << "review ids"
        << QVariant(QStringList{"112/4"});
    QTest::newRow("variation price 100") << QByteArray(R"("variation":[{"type":"Red","price":100}])") << "variation prices"
                                         << QVariant(QStringList{"100"});
    // pos_status and minimum_order_amount come as text and free_delivery_status as a number, and
    // the seller must read with this mixture.
    QTest::newRow("seller with its shop")
        << QByteArray(R"("seller":{"id":3,"pos_status":"1","minimum_order_amount":"0","free_delivery_status":0,)"
                      R"("free_delivery_over_amount":100,"shop":{"seller_id":3,"name":"Dar"}})")
        << "seller" << QVariant(QStringLiteral("3 Dar 0"));
    QTest::newRow("seller null") << QByteArray(R"("seller":null)") << "seller" << QVariant();
    // reviews_count is only a witness that the record was read at all; the list mixes a text and a
    // number and must be accepted.
    QTest::newRow("file types as a list") << QByteArray(R"("digital_product_file_types":["pdf",1])") << "reviews_count"
                                          << i64(0);
    // Puts many further keys in one answer, each with a value of an accepted kind, and again uses
    // reviews_count as proof that none of them caused a refusal. If this row fails, halve the list
    // to find the key.
    QTest::newRow("dropped keys of their types")
        << QByteArray(R"("slug":"s","brand_id":3,"unit":"pc","min_qty":1,"refundable":1,"digital_product_type":null,)"
                      R"("thumbnail":"t.png","featured":1,"video_provider":"youtube","published":1,"tax_type":null,)"
                      R"("free_shipping":0,"status":1,"featured_status":1,"meta_title":"m","denied_note":null,)"
                      R"("multiply_qty":0,"code":"QV1","wish_list_count":"3")")
        << "reviews_count" << i64(0);
}

// The row's members are wrapped by details(), so a failure at QVERIFY points at the row's own key
// and not at a missing required one.
void TestCatalogueRecords::detailsRead()
{
    QFETCH(QByteArray, extra);
    QFETCH(QString, field);
    QFETCH(QVariant, expected);
    const std::optional<ProductDetailsModel> p = read<ProductDetailsModel>(details(extra));
    QVERIFY(p);
    QCOMPARE(detailsField(*p, field), expected);
}

// Uses only the required members. The optional fields must be unset, while digital_variation,
// restock_requested_list and installment exist with empty or default content and can be used
// without a check.
void TestCatalogueRecords::detailsWithoutDetailsKeepDefaults()
{
    const std::optional<ProductDetailsModel> p = read<ProductDetailsModel>(details());
    QVERIFY(p);
    QVERIFY(!p->id && !p->name && !p->category_ids && !p->reviews && !p->variation && !p->clearance_sale);
    QVERIFY(p->digital_variation.empty());
    QVERIFY(p->restock_requested_list.isEmpty());
    QVERIFY(!p->installment.available);
    QCOMPARE(p->installment.percentage, QStringLiteral("0"));
    QCOMPARE(p->installment.reason, std::nullopt);
    QCOMPARE(p->installment.caption, std::nullopt);
    QCOMPARE(p->installment.final_installment_amount, 0);
}

// Inputs have their keys shuffled, and `written` is the exact text expected. A row fails on a
// changed order, a key too many or too few, or a number written as text.
void TestCatalogueRecords::nestedRecordsWriteTheirKeysInOrder_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("written");

    QTest::newRow("category") << "category" << QByteArray(R"({"position":2,"id":"16"})")
                              << QByteArray(R"({"id":"16","position":2})");
    // Both keys are written as null when they are missing, so an empty category does not come back
    // as an empty object.
    QTest::newRow("category empty") << "category" << QByteArray("{}") << QByteArray(R"({"id":null,"position":null})");
    QTest::newRow("colour image") << "colour image"
                                  << QByteArray(R"({"image_name":{"status":200,"path":"https://x/r.png","key":"r.png"},"color":"B83A3A"})")
                                  << QByteArray(R"({"color":"B83A3A","image_name":{"key":"r.png","path":"https://x/r.png","status":200}})");
    // image_name is left out when there is no image, not written as null. This differs from the
    // category above and has to be kept when toJson() is changed.
    QTest::newRow("colour image without image") << "colour image" << QByteArray(R"({"color":"B83A3A"})")
                                                << QByteArray(R"({"color":"B83A3A"})");
    QTest::newRow("colour") << "colour" << QByteArray(R"({"code":"#102D40","name":"Navy"})")
                            << QByteArray(R"({"name":"Navy","code":"#102D40"})");
    // Reading and writing are not symmetric. product_id "112" comes back as the number 112,
    // attachment is written as null although a list was sent, and the customer's name and the
    // attachment images are dropped.
    QTest::newRow("review") << "review"
                            << QByteArray(R"({"id":17,"product_id":"112","customer_id":2,"comment":"Good","attachment":["a.png"],)"
                                          R"("rating":5,"status":1,"created_at":"c","updated_at":"u",)"
                                          R"("customer":{"id":2,"name":"Zahraa Hussein","f_name":"Zahraa","l_name":"Hussein",)"
                                          R"("phone":"+9647710000002","image":"z.png","email":"z@x"},)"
                                          R"("attachment_images_full_url":[{"key":"a.png","path":"https://x/a.png","status":200}]})")
                            << QByteArray(R"({"id":17,"product_id":112,"customer_id":2,"comment":"Good","attachment":null,)"
                                          R"("rating":5,"status":1,"created_at":"c","updated_at":"u",)"
                                          R"("customer":{"id":2,"f_name":"Zahraa","l_name":"Hussein","phone":"+9647710000002",)"
                                          R"("image":"z.png","email":"z@x"}})");
    // A null customer leaves its key out, while the other missing members are written as null.
    QTest::newRow("review without reviewer") << "review" << QByteArray(R"({"product_id":1,"customer_id":2,"customer":null})")
                                             << QByteArray(R"({"id":null,"product_id":1,"customer_id":2,"comment":null,)"
                                                           R"("attachment":null,"rating":null,"status":null,)"
                                                           R"("created_at":null,"updated_at":null})");
    QTest::newRow("reviewer") << "reviewer" << QByteArray(R"({"email":"e","image":"i","phone":"p","l_name":"l","f_name":"f","id":1})")
                              << QByteArray(R"({"id":1,"f_name":"f","l_name":"l","phone":"p","image":"i","email":"e"})");
    QTest::newRow("digital variation")
        << "digital variation"
        << QByteArray(R"({"updated_at":"u","created_at":"c","file":"f.pdf","price":14,"sku":"D-PDF","variant_key":"pdf-Illustrated",)"
                      R"("product_id":123,"id":1231})")
        << QByteArray(R"({"id":1231,"product_id":123,"variant_key":"pdf-Illustrated","sku":"D-PDF","price":14,"file":"f.pdf",)"
                      R"("created_at":"c","updated_at":"u"})");
}

// The type cannot be a table column, so the record name picks the branch that reads and writes.
// `json` stays empty both when the reader refuses the input and when a row names a record without
// a branch, and the check before the comparison catches either.
void TestCatalogueRecords::nestedRecordsWriteTheirKeysInOrder()
{
    QFETCH(QString, record);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, written);
    std::optional<Json> json;
    if (record == QLatin1String("category")) {
        if (const auto r = read<ProductDetailsCategoryIds>(input))
            json = r->toJson();
    } else if (record == QLatin1String("colour image")) {
        if (const auto r = read<ColorImagesFullUrl>(input))
            json = r->toJson();
    } else if (record == QLatin1String("colour")) {
        if (const auto r = read<ColorModel>(input))
            json = r->toJson();
    } else if (record == QLatin1String("review")) {
        if (const auto r = read<Reviews>(input))
            json = r->toJson();
    } else if (record == QLatin1String("reviewer")) {
        if (const auto r = read<ProductReviewCustomer>(input))
            json = r->toJson();
    } else if (record == QLatin1String("digital variation")) {
        if (const auto r = read<DigitalVariation>(input))
            json = r->toJson();
    }
    QVERIFY(json);
    // Compares the dumped text and not two Json values, so that the order of the keys is sure to
    // count.
    QCOMPARE(QByteArray::fromStdString(json->dump()), written);
}

void TestCatalogueRecords::installmentPreviewReads_data()
{
    QTest::addColumn<QByteArray>("offer");
    QTest::addColumn<QString>("expected"); // available percentage months base markup total monthly final reason caption

    // The amounts fit together: 399 plus a markup of 50 is 449, and five payments of 74 make 370,
    // which with a last one of 79 is 449 again. The two "-" rules show here too: the null reason
    // prints as "-", the caption as itself.
    QTest::newRow("whole offer")
        << QByteArray(R"({"available":true,"reason":null,"percentage":"12.5","months":6,"base_price":399,"markup_amount":50,)"
                      R"("total_price":449,"monthly_amount":74,"final_installment_amount":79,"caption":"Pay in 6"})")
        << "yes 12.5 6 399 50 449 74 79 - Pay in 6";
    QTest::newRow("empty object") << QByteArray("{}") << "no 0 0 0 0 0 0 0 - -";
    // Besides true, the number 1 counts as available, also when written 1.0. The text "1" and the
    // number 2 do not, and neither makes the reader refuse the offer.
    QTest::newRow("available 1") << QByteArray(R"({"available":1})") << "yes 0 0 0 0 0 0 0 - -";
    QTest::newRow("available 1.0") << QByteArray(R"({"available":1.0})") << "yes 0 0 0 0 0 0 0 - -";
    QTest::newRow("available \"1\"") << QByteArray(R"({"available":"1"})") << "no 0 0 0 0 0 0 0 - -";
    QTest::newRow("available 2") << QByteArray(R"({"available":2})") << "no 0 0 0 0 0 0 0 - -";
    QTest::newRow("months as text") << QByteArray(R"({"months":"6"})") << "no 0 6 0 0 0 0 0 - -";
    // Decimals are rounded to whole amounts with halves going away from zero: 1999.5 gives 2000
    // and -2.5 gives -3, while the text "1000.4" gives 1000.
    QTest::newRow("decimal rounded") << QByteArray(R"({"base_price":1999.5,"markup_amount":-2.5,"total_price":"1000.4"})")
                                     << "no 0 0 2000 -3 1000 0 0 - -";
    // Words, a boolean and a list all become 0. The offer is read leniently throughout, so a 0 can
    // mean either a real zero or a value that could not be read.
    QTest::newRow("no number in the text") << QByteArray(R"({"base_price":"abc","months":true,"total_price":[5]})")
                                           << "no 0 0 0 0 0 0 0 - -";
    // Values too large for qint64 stop at its limits. Converting such a double directly would be
    // undefined behaviour in C++, so the clamp has to come before the cast.
    QTest::newRow("beyond 64 bits saturates") << QByteArray(R"({"base_price":1e30,"total_price":-1e30})")
                                              << QStringLiteral("no 0 0 %1 0 %2 0 0 - -")
                                                     .arg(std::numeric_limits<qint64>::max())
                                                     .arg(std::numeric_limits<qint64>::min());
    // The text members take numbers as well: 7.5 becomes "7.5" and 12 becomes "12".
    QTest::newRow("texts take any value's form") << QByteArray(R"({"percentage":7.5,"reason":"price_below_minimum","caption":12})")
                                                 << "no 7.5 0 0 0 0 0 0 price_below_minimum 12";
}

// The markers are filled from the lowest number up, so the order of the arg() calls is the order
// of the fields in the expected text. Adding a member means changing both the format and the rows.
void TestCatalogueRecords::installmentPreviewReads()
{
    QFETCH(QByteArray, offer);
    QFETCH(QString, expected);
    const std::optional<InstallmentPreview> i = read<InstallmentPreview>(offer);
    QVERIFY(i);
    const QString available = i->available ? QStringLiteral("yes") : QStringLiteral("no");
    // Qt reads up to two digits after the percent sign, so %10 is the tenth marker and not %1
    // followed by a zero. The two free texts are put in last, so a percent sign in them cannot be
    // taken for a marker of a later call.
    const QString seen = QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9 %10")
                             .arg(available, i->percentage)
                             .arg(i->months)
                             .arg(i->base_price)
                             .arg(i->markup_amount)
                             .arg(i->total_price)
                             .arg(i->monthly_amount)
                             .arg(i->final_installment_amount)
                             .arg(i->reason.value_or(QStringLiteral("-")), i->caption.value_or(QStringLiteral("-")));
    QCOMPARE(seen, expected);
}

// ---- what no reader accepts ----

void TestCatalogueRecords::strictFailuresGiveNoRecord_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QByteArray>("text");

    // A wrong type is not treated as a missing value: the name 42 refuses the product, although a
    // null name is accepted.
    QTest::newRow("numeric name") << "product" << QByteArray(R"({"id":1,"name":42})");
    QTest::newRow("numeric discount_type") << "product" << QByteArray(R"({"discount_type":5})");
    QTest::newRow("text unit_price") << "product" << QByteArray(R"({"unit_price":"100"})");
    QTest::newRow("text discount") << "product" << QByteArray(R"({"discount":"10"})");
    // A whole number with a decimal point is refused for an id, as is the id in text form; only a
    // JSON integer passes.
    QTest::newRow("id 5.0") << "product" << QByteArray(R"({"id":5.0})");
    QTest::newRow("id as text") << "product" << QByteArray(R"({"id":"5"})");
    QTest::newRow("current_stock \"3\"") << "product" << QByteArray(R"({"current_stock":"3"})");
    // The price is the one member a variation must have. Null and text forms are refused as well,
    // since a missing price has no sensible default.
    QTest::newRow("variation without price") << "product" << QByteArray(R"({"variation":[{"type":"Red","qty":1}]})");
    QTest::newRow("variation price null") << "product" << QByteArray(R"({"variation":[{"type":"Red","price":null}]})");
    QTest::newRow("variation price as text") << "product" << QByteArray(R"({"variation":[{"type":"Red","price":"100"}]})");
    QTest::newRow("variation no object") << "product" << QByteArray(R"({"variation":["Red"]})");
    QTest::newRow("attributes a number") << "product" << QByteArray(R"({"attributes":5})");
    // The text is valid as a string but does not contain a JSON list. The accepted twin is
    // "[\"1\",\"2\"]".
    QTest::newRow("attributes text of no list") << "product" << QByteArray(R"({"attributes":"1,2"})");
    // Even the text "[]" is refused: the second parse applies to some lists of the product, such
    // as images, but not to this one.
    QTest::newRow("images_full_url as text") << "product" << QByteArray(R"({"images_full_url":"[]"})");
    QTest::newRow("rating as text") << "product" << QByteArray(R"({"rating":"[]"})");
    QTest::newRow("rating element no object") << "product" << QByteArray(R"({"rating":[4.5]})");
    QTest::newRow("reviews_count 7.5") << "product" << QByteArray(R"({"reviews_count":7.5})");
    QTest::newRow("refundable words") << "product" << QByteArray(R"({"refundable":"yes"})");
    QTest::newRow("shipping_cost words") << "product" << QByteArray(R"({"shipping_cost":"free"})");
    // The text must hold a whole number: "2" is accepted for this key, "1.5" is not.
    QTest::newRow("minimum_order_qty 1.5") << "product" << QByteArray(R"({"minimum_order_qty":"1.5"})");
    QTest::newRow("tested user_id as text") << "product" << QByteArray(R"({"user_id":"2"})");
    QTest::newRow("tested purchase_price as text") << "product" << QByteArray(R"({"purchase_price":"60"})");
    QTest::newRow("brand as text") << "product" << QByteArray(R"({"brand":"Barq"})");
    QTest::newRow("brand name a number") << "product" << QByteArray(R"({"brand":{"name":5}})");
    QTest::newRow("category position as text") << "product" << QByteArray(R"({"category_ids":[{"position":"1"}]})");
    QTest::newRow("colour name a number") << "product" << QByteArray(R"({"colors_formatted":[{"name":1,"code":"#fff"}]})");
    QTest::newRow("options as text") << "product" << QByteArray(R"({"choice_options":[{"options":"[\"S\"]"}]})");
    QTest::newRow("clearance id as text") << "product" << QByteArray(R"({"clearance_sale":{"id":"1"}})");
    QTest::newRow("preview no object") << "product" << QByteArray(R"({"preview_file_full_url":"a.pdf"})");
    // An empty list is valid JSON, so it gets past read() and is turned down by the product reader
    // for not being an object.
    QTest::newRow("product no object") << "product" << QByteArray("[]");

    QTest::newRow("details: numeric category id") << "details" << details(R"("category_ids":[{"id":2,"position":1}])");
    // Digital prices are whole numbers in this record: 14 is read, 2.5 is refused instead of being
    // rounded as an instalment amount would be.
    QTest::newRow("details: digital price 2.5") << "details" << details(R"("digital_variation":[{"id":1,"price":2.5}])");
    // attributes is required and must be a real list. The product form accepts a missing key, a
    // null or a list sent as text.
    QTest::newRow("details: without attributes") << "details"
                                                 << QByteArray(R"({"variant_product":1,"unit_price":100,"purchase_price":60,)"
                                                               R"("tax":5,"discount":0,"request_status":1,"shipping_cost":5})");
    QTest::newRow("details: attributes null") << "details" << QByteArray(R"({"variant_product":1,"attributes":null,"unit_price":1,)"
                                                                         R"("purchase_price":1,"tax":0,"discount":0,"request_status":1,"shipping_cost":0})");
    QTest::newRow("details: attributes as text") << "details" << QByteArray(R"({"variant_product":1,"attributes":"[]","unit_price":1,)"
                                                                            R"("purchase_price":1,"tax":0,"discount":0,"request_status":1,"shipping_cost":0})");
    // Builds one row for each required member with a plain number as its value, by cutting the
    // member out of a fresh answer. The missing attributes list has its own row above, because its
    // value is not a number.
    for (const char *key : {"variant_product", "unit_price", "purchase_price", "tax", "discount", "request_status", "shipping_cost"}) {
        QByteArray text = details();
        const QByteArray member = QByteArray("\"") + key + "\":";
        // The search includes the quotes and the colon, so that only the whole key matches and not
        // a part of a longer one.
        const qsizetype at = text.indexOf(member);
        // The member ends at the next comma, or at the closing brace if it is the last. For tax
        // this cuts "tax":5 together with its comma. For shipping_cost no comma follows, so the
        // cut stops before the brace and leaves one comma too many in front of it.
        const qsizetype end = text.indexOf(',', at) < 0 ? text.indexOf('}', at) : text.indexOf(',', at);
        text.remove(at, end - at + (text.at(end) == ',' ? 1 : 0));
        // Removes the comma that was left when the last member was cut. With ",}" the text would
        // not be JSON, and read() would stop the run.
        if (text.endsWith(",}"))
            text.replace(",}", "}");
        QTest::addRow("details: without %s", key) << "details" << text;
    }
    // `extra` adds the wrong value in front and the replacement removes the regular member, so the
    // key occurs once. The text searched for must match the start of the string in details()
    // exactly; if it did not, both values would stay in the answer.
    QTest::newRow("details: variant_product words") << "details" << details(R"("variant_product":"yes")").replace(R"(,"variant_product":1)", "");
    // The details form takes lists only as lists. The product form reads colors_formatted and
    // variation from text too, so the two readers cannot simply share these fields.
    QTest::newRow("details: lists only as lists") << "details" << details(R"("colors_formatted":"[]")");
    QTest::newRow("details: variation as text") << "details" << details(R"("variation":"[{\"price\":1}]")");
    QTest::newRow("details: variation without price") << "details" << details(R"("variation":[{"type":"Red"}])");
    QTest::newRow("details: refundable as text") << "details" << details(R"("refundable":"1")");
    QTest::newRow("details: multiply_qty as text") << "details" << details(R"("multiply_qty":"1")");
    QTest::newRow("details: minimum_order_qty words") << "details" << details(R"("minimum_order_qty":"many")");
    QTest::newRow("details: reviews_count 4.0") << "details" << details(R"("reviews_count":4.0)");
    QTest::newRow("details: wish_list_count words") << "details" << details(R"("wish_list_count":"n/a")");
    // product_id and customer_id are the members a review must have; "review without reviewer"
    // among the written records shows that the others may be missing.
    QTest::newRow("details: review without product_id") << "details" << details(R"("reviews":[{"id":1,"customer_id":2}])");
    QTest::newRow("details: review without customer_id") << "details" << details(R"("reviews":[{"id":1,"product_id":2}])");
    QTest::newRow("details: review attachment as text") << "details"
                                                        << details(R"("reviews":[{"product_id":1,"customer_id":2,"attachment":"a.png"}])");
    QTest::newRow("details: seller as text") << "details" << details(R"("seller":"Dar")");
    QTest::newRow("details: seller a list") << "details" << details(R"("seller":[])");
    // The seller has required numbers of its own, and one missing number refuses the whole
    // product, not just the seller. A null seller is accepted.
    QTest::newRow("details: seller without pos_status")
        << "details"
        << details(R"("seller":{"id":3,"minimum_order_amount":0,"free_delivery_status":0,"free_delivery_over_amount":1})");
    QTest::newRow("details: shop without seller_id")
        << "details"
        << details(R"("seller":{"pos_status":1,"minimum_order_amount":0,"free_delivery_status":0,)"
                   R"("free_delivery_over_amount":1,"shop":{"name":"Dar"}})");
    QTest::newRow("details: extensions as text") << "details" << details(R"("digital_product_extensions":"pdf")");
    QTest::newRow("details: extension values as text") << "details" << details(R"("digital_product_extensions":{"pdf":"Standard"})");
    QTest::newRow("details: file types as text") << "details" << details(R"("digital_product_file_types":"pdf")");
    QTest::newRow("details: authors a number") << "details" << details(R"("digital_product_authors_names":5)");
    QTest::newRow("details: authors of numbers") << "details" << details(R"("digital_product_authors_names":[5])");
    QTest::newRow("details: restock of numbers") << "details" << details(R"("restock_requested_list":[5])");
    QTest::newRow("details: restock as text") << "details" << details(R"("restock_requested_list":"Red")");
    QTest::newRow("details: colour image no object") << "details" << details(R"("color_images_full_url":["B83A3A"])");
    QTest::newRow("details: colour images as text") << "details" << details(R"("color_images_full_url":"[]")");
    QTest::newRow("details: images of texts") << "details" << details(R"("images_full_url":["a.png"])");
    // The unreadable amount alone would be dropped, as in the product form, so it is the id 1.5
    // that makes this answer fail.
    QTest::newRow("details: clearance amount is lenient, its id is not")
        << "details" << details(R"("clearance_sale":{"discount_amount":"n/a","id":1.5})");
    // A bare string is a complete JSON document, so this too reaches the reader and is refused
    // there.
    QTest::newRow("details no object") << "details" << QByteArray(R"("product")");
}

// The refused products are also placed second on a page behind a good one, which shows that the
// strictness reaches through the list. Texts that do not begin with a brace are left out of that
// step.
void TestCatalogueRecords::strictFailuresGiveNoRecord()
{
    QFETCH(QString, record);
    QFETCH(QByteArray, text);
    if (record == QLatin1String("product")) {
        QVERIFY(!read<Product>(text));
        // One broken product breaks its page.
        if (text.startsWith('{'))
            QVERIFY(!read<ProductModel>(R"({"limit":10,"offset":1,"products":[{"id":1},)" + text + "]}"));
    } else {
        QVERIFY(!read<ProductDetailsModel>(text));
    }
}

// ---- the sample catalogue ----

void TestCatalogueRecords::everySampleProductReads_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("en") << "en";
    QTest::newRow("ar") << "ar";
}

// The two forms are compared by position, so the sample must give both lists in the same order;
// the check on the ids inside the loop would show a shift.
void TestCatalogueRecords::everySampleProductReads()
{
    QFETCH(QString, language);
    const std::vector<Json> list = SampleCatalogue::products("list", language);
    const std::vector<Json> all = SampleCatalogue::products("details", language);
    // Every entry of the file, in both forms.
    QVERIFY(!list.empty());
    // Compares with the raw file, so that an entry lost while the lists are built is noticed and
    // not merely left untested.
    QCOMPARE(list.size(), SampleCatalogue::source()["products"].size());
    QCOMPARE(all.size(), list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        // The id is taken from the raw JSON, so the messages below can name the product even when
        // its record does not read.
        const qint64 id = list[i]["id"].get<qint64>();
        const std::optional<Product> product = readRecord<Product>(list[i]);
        QVERIFY2(product, qPrintable(QStringLiteral("product %1, list form").arg(id)));
        QCOMPARE(product->id, std::optional<qint64>(id));
        QVERIFY(product->name && !product->name->isEmpty());
        // The details answer carries every key of the list form: it reads as a product too.
        QVERIFY2(readRecord<Product>(all[i]), qPrintable(QStringLiteral("product %1, details as a product").arg(id)));
        const std::optional<ProductDetailsModel> details = readRecord<ProductDetailsModel>(all[i]);
        QVERIFY2(details, qPrintable(QStringLiteral("product %1, details form").arg(id)));
        QCOMPARE(details->id, product->id);
        QCOMPARE(details->name, product->name);
        // The list form's price is optional and the other is not. A product without a price in the
        // list would be compared as -1 and reported, not skipped.
        QCOMPARE(details->unit_price, product->unit_price.value_or(-1));
    }
}

// Checks chosen products whose data shows a special case, so the ids and values here must be
// changed together with the sample. at() and value() throw when an id is missing or a record does
// not read, which ends the test instead of comparing defaults.
void TestCatalogueRecords::sampleProductsReadWhatTheyShow()
{
    std::map<qint64, Product> products;
    std::map<qint64, ProductDetailsModel> details;
    for (const Json &json : SampleCatalogue::products("list", QStringLiteral("en"))) {
        const Product p = readRecord<Product>(json).value();
        products.emplace(p.id.value_or(0), p);
    }
    // The details are read in Arabic while the products above are in English, so the comparisons
    // that follow use values that must not be translated, such as the restock name and the
    // extensions.
    for (const Json &json : SampleCatalogue::products("details", QStringLiteral("ar"))) {
        const ProductDetailsModel p = readRecord<ProductDetailsModel>(json).value();
        details.emplace(p.id.value_or(0), p);
    }
    // Text-form numbers and ratings.
    QCOMPARE(products.at(101).reviews_count, std::optional<qint64>(7));
    // The three averages keep the forms that the rows of productReads() describe: four decimals, a
    // whole number with its zero, and a plain whole number.
    QCOMPARE(products.at(101).rating->front().average, QStringLiteral("4.4286"));
    QCOMPARE(products.at(109).rating->front().average, QStringLiteral("5.0"));
    QCOMPARE(products.at(151).rating->front().average, QStringLiteral("2"));
    QCOMPARE(details.at(152).minimum_order_qty, 1);
    QCOMPARE(details.at(148).minimum_order_qty, 3);
    // The word "null" stands for a product without an average, the same result as for a missing
    // key.
    QCOMPARE(details.at(158).average_review, QStringLiteral("null"));
    // Clearance sales and what they cost.
    QCOMPARE(products.at(116).clearance_sale->discount_amount, std::optional<Money>(15));
    QVERIFY(ProductPricing::hasDiscount(products.at(110)));
    const Product &fallsBack = products.at(144);
    QCOMPARE(fallsBack.discount_type, std::optional<QString>(QStringLiteral("percent")));
    // Expects the unit price less the product's own percentage discount, calculated in Money on
    // both sides, so the comparison is exact. For 100 with a discount of 10 that would be 90.
    QCOMPARE(ProductPricing::effectivePrice(fallsBack),
             fallsBack.unit_price.value() - fallsBack.unit_price.value().percent(fallsBack.discount.value()));
    // The picture-less product, the shirt and the two-extension book.
    QCOMPARE(details.at(158).allImagesEmpty, std::optional<bool>(true));
    QCOMPARE(details.at(112).allImagesEmpty, std::optional<bool>(false));
    // The thumbnail object itself must be present, since it is dereferenced here; only its path is
    // empty.
    QCOMPARE(products.at(158).thumbnail_full_url->pathOrEmpty(), QString());
    QCOMPARE(products.at(112).variation->size(), size_t(24));
    // The spaces around the sizes are part of the sample data and must not be trimmed, by the
    // reader or by an editor tidying the file.
    QCOMPARE(products.at(112).choice_options->front().options, std::optional<QStringList>({" S", " M ", " L", " XL "}));
    QCOMPARE(details.at(112).restock_requested_list, QStringList{QStringLiteral("Navy-XL-Linen")});
    QCOMPARE(details.at(112).color_images_full_url->size(), size_t(3));
    QCOMPARE(detailsField(details.at(123), QStringLiteral("extensions")),
             QVariant(QStringList{"pdf:Standard|Illustrated", "epub:Standard"}));
    // Three variations match the extension values listed above: two for pdf and one for epub.
    QCOMPARE(details.at(123).digital_variation.size(), size_t(3));
    QVERIFY(details.at(123).digital_product_authors_names && !details.at(123).digital_product_authors_names->isEmpty());
    // Instalments: offered, refused, none.
    QVERIFY(details.at(102).installment.available);
    QCOMPARE(details.at(102).installment.months, 6);
    QVERIFY(!details.at(101).installment.available);
    // A refused offer carries a reason, which sets it apart from product 112, where no offer is
    // available.
    QCOMPARE(details.at(101).installment.reason, std::optional<QString>(QStringLiteral("price_below_minimum")));
    QVERIFY(!details.at(112).installment.available);
    // The price range of the product page.
    QCOMPARE(ProductHelper::getProductPriceRange(&details.at(112)), (PriceRange{34_money, 42_money}));
    // When there is one price only, the upper end of the range is nullopt and not a repeat of the
    // lower end, so callers have to check it before showing a range.
    QCOMPARE(ProductHelper::getProductPriceRange(&details.at(158)), (PriceRange{details.at(158).unit_price, std::nullopt}));
}

// Sends the page through text and back, as an answer from a server would arrive, where the tests
// above read the Json values directly.
void TestCatalogueRecords::samplePageReadsAsAPage()
{
    // The offset counts pages, not products. With 20 per page the first ids are 101, 121 and 141,
    // so the sample needs at least 60 products, with ids that rise by one at these places.
    for (int offset : {1, 2, 3}) {
        const Json page = SampleCatalogue::productPage(QStringLiteral("ar"), offset, 20);
        const std::optional<JsonDocument> document = JsonDocument::parse(page.dump());
        QVERIFY(document);
        const std::optional<ProductModel> model = readRecord<ProductModel>(*document);
        QVERIFY(model);
        QCOMPARE(model->offset, offset);
        QCOMPARE(model->total_size, std::optional<qint64>(qint64(SampleCatalogue::source()["products"].size())));
        QCOMPARE(model->products->size(), size_t(20));
        QCOMPARE(model->products->front().id, std::optional<qint64>(101 + (offset - 1) * 20));
    }
}

// Compares the addresses in the catalogue with the files on disk. It finds a picture that is named
// but missing, not a file that no entry names.
void TestCatalogueRecords::everySamplePictureExists()
{
    // The part after this prefix is the path below the pictures folder; a name that does not start
    // with it is ignored, so a change of origin would empty the set and fail the size check below.
    const QString prefix = SampleCatalogue::origin() + QStringLiteral("/storage/app/public/");
    QVERIFY(prefix.startsWith(QLatin1String("https://")));
    QSet<QString> named;
    // A std::function is used because the lambda calls itself by name. It walks objects and arrays
    // alike and looks at the values, not at the keys, so pictures are found at any depth. The set
    // keeps a file named by several products from being checked twice.
    std::function<void(const Json &)> collect = [&](const Json &value) {
        if (value.is_string()) {
            const QString text = QString::fromStdString(value.get<std::string>());
            if (text.startsWith(prefix))
                named.insert(text.mid(prefix.size()));
        } else if (value.is_structured()) {
            for (const Json &element : value)
                collect(element);
        }
    };
    collect(SampleCatalogue::source());
    QVERIFY(named.size() > 250); // the catalogue names a few hundred files
    QStringList missing;
    // as_const keeps the loop from detaching the shared Qt container, which would copy it.
    for (const QString &relative : std::as_const(named)) {
        // isFile() is false for a folder as well, so a path that ends too early counts as missing.
        if (!QFileInfo(SampleCatalogue::picturesDir() + QLatin1Char('/') + relative).isFile())
            missing.append(relative);
    }
    // The names are gathered first and reported together, so one run shows the full list of
    // missing files.
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char(' '))));
}

// The generated moc source has to be included here because the class with Q_OBJECT is declared in
// a .cpp file; without it the class's meta-object code would be missing when linking.
QORVEL_TEST_MAIN(TestCatalogueRecords)
#include "tst_catalogue_records.moc"
