// What an order line's card shows and does, as tables on a fixed "now": the review,
// refund and download parts by tab, order type, payment, refund mark and the refund day
// limit; how a file is fetched; the tax in brackets; the discount tag.
#include "features/order_details/domain/services/order_line_rules.h"
#include "helper/json_full.h"
#include "helper/json_reader.h"
#include "core/money/price_converter.h"
#include "helper/text_direction.h"
#include "localization/language_constrants.h"

#include "test_env.h"

#include <QTest>
#include <QTimeZone>

// Builds an order line as JSON, reads it into an OrderDetailsModel and compares what
// OrderLineRules answers for it with the expected parts, text or download way. The tables start
// from the line() baseline and alter copies of it with with() and without(), so a row shows just
// what differs. A slot ending in _data fills the columns, and Qt Test then runs its partner once
// per row. The line's creation time and the context's "now" both come from kNow, so ages don't
// depend on the clock. The metatype declarations let Json and OrderLineContext travel as table
// columns.
Q_DECLARE_METATYPE(Json)
Q_DECLARE_METATYPE(OrderLineContext)

namespace {

const QDateTime kNow = QDateTime(QDate(2026, 6, 20), QTime(12, 0), Qt::UTC);

// `hoursAgo` before kNow as the shop writes it.
std::string createdHoursAgo(qint64 hoursAgo)
{
    // The zeros and the Z are literal text in the format, so the result is right only because kNow
    // is in UTC. 24 hours gives 2026-06-19T12:00:00.000000Z.
    return kNow.addSecs(-3600 * hoursAgo).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.000000Z")).toStdString();
}

Json product(const char *type = "physical")
{
    return Json{{"id", 7}, {"name", "Desk lamp"}, {"product_type", type}, {"tax_model", "exclude"}};
}

// A delivered line of a delivered order, made a day ago, no refund asked.
Json line()
{
    // The baseline qualifies for a refund request: the order's status is delivered, refund_request
    // is 0 and the age is one whole day. The line's own delivery_status is a separate key, and
    // some rows change just one of the two.
    return Json{{"id", 571},
                {"order_id", 57},
                {"product_id", 7},
                {"product_details", product()},
                {"qty", 2},
                {"price", 50},
                {"tax", 2.5},
                {"discount", 0},
                {"delivery_status", "delivered"},
                {"created_at", createdHoursAgo(24)},
                {"refund_request", 0},
                {"order", {{"is_shipping_free", 0}, {"order_status", "delivered"}}}};
}

// Works on a copy and sets a top-level key, adding it if absent. To change a nested value, build
// the inner object first and pass it whole.
Json with(Json json, const char *key, Json value)
{
    json[key] = std::move(value);
    return json;
}

// Removes the key altogether, which is a different input from a key holding null.
Json without(Json json, const char *key)
{
    json.erase(key);
    return json;
}

// A line that doesn't read here is a broken fixture, not a failed expectation, so qFatal ends the
// whole run. That also guards the dereference below it.
OrderDetailsModel read(const Json &json)
{
    const std::optional<OrderDetailsModel> model = readRecord<OrderDetailsModel>(JsonValue(json));
    if (!model)
        qFatal("line does not read");
    return *model;
}

// The defaults describe a paid ordinary order on the delivered tab with a limit of 7 days. By the
// row names, tab 0 is ongoing, 1 delivered and 2 canceled; an empty limit means none was given.
OrderLineContext context(int tab = 1, std::optional<qint64> limit = 7, const char *orderType = "default_type",
                         const char *payment = "paid")
{
    // Aggregate initialisation goes by member order, which starts with order type and payment,
    // while the parameters start with the tab.
    return OrderLineContext{QString::fromLatin1(orderType), QString::fromLatin1(payment), tab, limit, kNow};
}

} // namespace

// Qt Test finds the tests as private slots and pairs a table with its test by name, so renaming
// one of a pair means renaming the other.
class TestOrderLineRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void refundRequest_data()
    {
        QTest::addColumn<Json>("line");
        QTest::addColumn<OrderLineContext>("context");
        QTest::addColumn<bool>("shown");
        QTest::newRow("a day old, limit 7") << line() << context() << true;
        // Age counts in elapsed whole days, not calendar days. 191 hours before noon on 20 June is
        // 13:00 on 12 June: 7 whole days, within the limit. The next row's 192 hours is noon on
        // that same 12 June, but makes 8 whole days and hides the button.
        QTest::newRow("7 days 23 hours, limit 7")
            << with(line(), "created_at", createdHoursAgo(7 * 24 + 23)) << context() << true;
        QTest::newRow("8 days, limit 7") << with(line(), "created_at", createdHoursAgo(8 * 24)) << context() << false;
        // A missing limit hides the request; it doesn't mean unlimited time.
        QTest::newRow("no limit") << line() << context(1, std::nullopt) << false;
        // One hour is 0 whole days, which doesn't exceed a limit of 0, so the button still shows.
        QTest::newRow("limit 0, an hour old") << with(line(), "created_at", createdHoursAgo(1)) << context(1, 0)
                                              << true;
        QTest::newRow("from the ongoing tab") << line() << context(0) << true;
        QTest::newRow("made at a till") << line() << context(1, 7, "POS") << false;
        QTest::newRow("asked already") << with(line(), "refund_request", 1) << context() << false;
        // An absent mark isn't read as 0: the request stays hidden, just as when a refund was
        // already asked for.
        QTest::newRow("no refund mark") << without(line(), "refund_request") << context() << false;
        // The line's own delivery_status stays delivered here, so this row shows that the order's
        // status decides the refund request.
        QTest::newRow("the order not delivered")
            << with(line(), "order", Json{{"is_shipping_free", 0}, {"order_status", "confirmed"}}) << context()
            << false;
        QTest::newRow("no order summary") << without(line(), "order") << context() << false;
        // Without a usable time there is no age to compare, so the request is hidden. The line
        // itself must still read, or read() would abort the run.
        QTest::newRow("no time") << without(line(), "created_at") << context() << false;
        QTest::newRow("a time that does not read") << with(line(), "created_at", "yesterday") << context() << false;
    }

    void refundRequest()
    {
        // The fetched variables take the names of the columns and hide the helpers line() and
        // context() inside this slot, so neither helper can be called here.
        QFETCH(Json, line);
        QFETCH(OrderLineContext, context);
        QFETCH(bool, shown);
        QCOMPARE(OrderLineRules::of(read(line), context).refundRequest, shown);
    }

    // The three flags in a row follow the column order: review, refund status, panel. They vary
    // independently, so one can't be worked out from another.
    void reviewAndRefundStatus_data()
    {
        QTest::addColumn<Json>("line");
        QTest::addColumn<OrderLineContext>("context");
        QTest::addColumn<bool>("review");
        QTest::addColumn<bool>("refundStatus");
        QTest::addColumn<bool>("panel");
        QTest::newRow("delivered tab, nothing asked") << line() << context() << true << false << true;
        QTest::newRow("delivered tab, refund asked") << with(line(), "refund_request", 1) << context() << true
                                                     << true << true;
        // A missing refund mark counts as asked for here. Together with the refund request table,
        // it means the status shows and the request doesn't.
        QTest::newRow("delivered tab, no refund mark") << without(line(), "refund_request") << context() << true
                                                       << true << true;
        // The refund status stays hidden on the ongoing tab even though a refund was asked for,
        // while the panel still shows.
        QTest::newRow("ongoing tab, refund asked") << with(line(), "refund_request", 1) << context(0) << false
                                                   << false << true;
        QTest::newRow("canceled tab") << line() << context(2) << false << false << true;
        QTest::newRow("till, refund asked") << with(line(), "refund_request", 1) << context(1, 7, "POS") << false
                                            << false << false;
        // The panel follows the line's delivery_status, but the review flag stays true on this
        // tab, so a caller has to look at both.
        QTest::newRow("line on its way") << with(line(), "delivery_status", "out_for_delivery") << context() << true
                                         << false << false;
    }

    void reviewAndRefundStatus()
    {
        QFETCH(Json, line);
        QFETCH(OrderLineContext, context);
        QFETCH(bool, review);
        QFETCH(bool, refundStatus);
        QFETCH(bool, panel);
        const OrderLineParts parts = OrderLineRules::of(read(line), context);
        QCOMPARE(parts.review, review);
        QCOMPARE(parts.refundStatus, refundStatus);
        QCOMPARE(parts.reviewPanel, panel);
    }

    void reviewedLabel()
    {
        QVERIFY(!OrderLineRules::of(read(line()), context()).reviewed);
        // An object under reviewData is the sole difference from the line checked above, so its
        // presence turns the label on.
        const Json reviewed = with(line(), "reviewData", Json{{"id", 9001}, {"product_id", 7}});
        QVERIFY(OrderLineRules::of(read(reviewed), context()).reviewed);
    }

    void downloadButton_data()
    {
        QTest::addColumn<Json>("line");
        QTest::addColumn<OrderLineContext>("context");
        QTest::addColumn<bool>("shown");
        const Json digital = with(line(), "product_details", product("digital"));
        QTest::newRow("digital, paid") << digital << context() << true;
        // Changes tab and order type together: neither affects the download button, although a
        // till order loses its refund request.
        QTest::newRow("digital, paid, from the ongoing tab, at a till") << digital << context(0, 7, "POS") << true;
        QTest::newRow("digital, unpaid") << digital << context(1, 7, "default_type", "unpaid") << false;
        // The button needs the payment to be known as paid; an unknown state hides it just as
        // unpaid does.
        QTest::newRow("digital, payment unknown") << digital << context(1, 7, "default_type", "") << false;
        QTest::newRow("physical, paid") << line() << context() << false;
        QTest::newRow("no product") << without(line(), "product_details") << context() << false;
    }

    void downloadButton()
    {
        QFETCH(Json, line);
        QFETCH(OrderLineContext, context);
        QFETCH(bool, shown);
        QCOMPARE(OrderLineRules::of(read(line), context).download, shown);
    }

    void downloadWay_data()
    {
        QTest::addColumn<Json>("line");
        QTest::addColumn<bool>("signedIn");
        // Qt Test checks the exact type of streamed values, hence the qint64(0) casts in the rows:
        // a plain 0 would be an int and not fit this column.
        QTest::addColumn<qint64>("temporaryClose");
        QTest::addColumn<int>("way");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("url");
        // For a ready product the file reference sits inside the product. For one delivered after
        // the sale, the file name and reference sit on the line itself.
        Json ready = product("digital");
        ready["digital_product_type"] = "ready_product";
        ready["digital_file_ready_full_url"] = {{"key", "book.pdf"}, {"path", "https://x.test/book.pdf"}, {"status", 200}};
        Json afterSale = product("digital");
        afterSale["digital_product_type"] = "ready_after_sell";
        // The innermost call runs first: the product is swapped, then the file name is set, then
        // its reference.
        const Json uploaded = with(with(with(line(), "product_details", afterSale), "digital_file_after_sell", "code.pdf"),
                                   "digital_file_after_sell_full_url",
                                   Json{{"key", "code.pdf"}, {"path", "https://x.test/code.pdf"}, {"status", 200}});
        const Json waiting = with(line(), "product_details", afterSale);
        const int direct = int(LineDownload::direct), shop = int(LineDownload::throughShop),
                  notYet = int(LineDownload::notUploaded);
        const QString none;
        // Going direct takes a signed-in customer, a temporaryClose of 0 and a usable reference.
        // The rows below take these away one at a time and end up at the shop.
        QTest::newRow("ready, signed in, open") << with(line(), "product_details", ready) << true << qint64(0) << direct
                                                << QStringLiteral("book.pdf") << QStringLiteral("https://x.test/book.pdf");
        QTest::newRow("uploaded, signed in, open") << uploaded << true << qint64(0) << direct
                                                   << QStringLiteral("code.pdf") << QStringLiteral("https://x.test/code.pdf");
        QTest::newRow("ready, signed in, shop closed") << with(line(), "product_details", ready) << true << qint64(1)
                                                       << shop << none << none;
        QTest::newRow("ready, a guest") << with(line(), "product_details", ready) << false << qint64(0) << shop << none
                                        << none;
        QTest::newRow("not uploaded, signed in") << waiting << true << qint64(0) << notYet << none << none;
        // A guest and a closed shop would each lead to the shop, but a file not yet uploaded is
        // decided before either.
        QTest::newRow("not uploaded, a guest") << waiting << false << qint64(1) << notYet << none << none;
        // A file reference the shop left out, or one without its status (an address the
        // program does not take): the shop is asked, by the line's id.
        QTest::newRow("ready, no file reference") << with(line(), "product_details", without(ready, "digital_file_ready_full_url"))
                                                  << true << qint64(0) << shop << none << none;
        // Erases from a copy, because ready is used again further down with its status in place.
        Json unmarked = ready;
        unmarked["digital_file_ready_full_url"].erase("status");
        QTest::newRow("ready, a reference without status") << with(line(), "product_details", unmarked) << true << qint64(0)
                                                           << shop << none << none;
        // The file name is still on the line, so it counts as uploaded; losing just the reference
        // sends the download through the shop instead of reporting notUploaded.
        QTest::newRow("uploaded, no file reference") << without(uploaded, "digital_file_after_sell_full_url") << true
                                                     << qint64(0) << shop << none << none;
        // A path with its status is enough to go direct. The missing name comes back empty.
        QTest::newRow("ready, without a name") << with(line(), "product_details",
                                                       with(ready, "digital_file_ready_full_url",
                                                            Json{{"path", "https://x.test/book.pdf"}, {"status", 200}}))
                                               << true << qint64(0) << direct << QString() << QStringLiteral("https://x.test/book.pdf");
    }

    void downloadWay()
    {
        QFETCH(Json, line);
        QFETCH(bool, signedIn);
        QFETCH(qint64, temporaryClose);
        QFETCH(int, way);
        QFETCH(QString, fileName);
        QFETCH(QString, url);
        const OrderDetailsModel model = read(line);
        QCOMPARE(int(OrderLineRules::downloadWay(model, signedIn, temporaryClose)), way);
        // Other ways carry empty placeholders in the name and address columns, so fileOf is
        // checked just for direct downloads.
        if (way == int(LineDownload::direct)) {
            const LineFile file = OrderLineRules::fileOf(model);
            QCOMPARE(file.name, fileName);
            QCOMPARE(file.url, url);
        }
    }

    void taxInBrackets_data()
    {
        QTest::addColumn<Json>("line");
        QTest::addColumn<QString>("expected");
        const QString tax = getTranslated("tax");
        // The expected amount is the line's tax as it stands, 2.5, not multiplied by its quantity
        // of 2. Formatting goes through PriceConverter so that the test doesn't fix a currency
        // format of its own.
        const QString amount = PriceConverter::convertPrice(*Money::fromText(QStringLiteral("2.5")));
        QTest::newRow("exclude: the amount") << line() << QStringLiteral("(%1 %2)").arg(tax, amount);
        Json included = product();
        included["tax_model"] = "include";
        QTest::newRow("include: the word") << with(line(), "product_details", included)
                                           << QStringLiteral("(%1 %2)").arg(tax, TextDirection::isolate(QStringLiteral("include")));
        // With no product there is no tax model, and the text falls back to the amount.
        QTest::newRow("no product: as excluded")
            << without(line(), "product_details") << QStringLiteral("(%1 %2)").arg(tax, amount);
    }

    void taxInBrackets()
    {
        QFETCH(Json, line);
        QFETCH(QString, expected);
        QCOMPARE(OrderLineRules::taxText(read(line)), expected);
    }

    void discountTag_data()
    {
        QTest::addColumn<Json>("line");
        QTest::addColumn<QString>("expected"); // empty: no tag
        QTest::newRow("no discount") << line() << QString();
        QTest::newRow("the line's discount as an amount")
            << with(line(), "discount", 5) << PriceConverter::percentageCalculation(Money(5), QStringLiteral("amount"));
        // The clearance figure replaces the line's own 5, so the tag reads 15 percent. In the
        // pattern, the last percent sign has no digit after it, so arg() leaves it alone.
        Json sale = product();
        sale["clearance_sale"] = {{"discount_type", "percent"}, {"discount_amount", 15}};
        QTest::newRow("a clearance percentage") << with(with(line(), "discount", 5), "product_details", sale)
                                                << TextDirection::leftToRight(QStringLiteral("-%1 %").arg(
                                                       PriceConverter::fixedText(Money(15), PriceConverter::decimals())));
        // The type "flat" is handed on as written, and the clearance's 3 is used in place of the
        // line's 5.
        Json flat = product();
        flat["clearance_sale"] = {{"discount_type", "flat"}, {"discount_amount", 3}};
        QTest::newRow("a clearance amount") << with(with(line(), "discount", 5), "product_details", flat)
                                            << PriceConverter::percentageCalculation(Money(3), QStringLiteral("flat"));
        // The line's discount is 0 here, which suppresses the tag: the clearance sale supplies the
        // figure but can't bring up a tag by itself.
        QTest::newRow("a clearance without a discount: none") << with(line(), "product_details", sale) << QString();
    }

    void discountTag()
    {
        QFETCH(Json, line);
        QFETCH(QString, expected);
        const std::optional<QString> tag = OrderLineRules::discountTag(read(line));
        QCOMPARE(tag.value_or(QString()), expected);
        // A non-empty expectation that passed the comparison proves that tag holds a value, so the
        // dereference is valid. Direction marks are removed first because they would stand before
        // the minus sign.
        if (!expected.isEmpty())
            QVERIFY(TextDirection::withoutIsolates(*tag).startsWith(QLatin1Char('-')));
    }
};

// The .moc include that follows supplies the meta-object code of a Q_OBJECT class declared in a
// source file; the program wouldn't link without it.
QORVEL_TEST_MAIN(TestOrderLineRules)
#include "tst_order_line_rules.moc"
