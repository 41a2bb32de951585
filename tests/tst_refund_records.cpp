// The refund records: a line's quote and its refund details with their requests and
// logs, read from the shop's answers and written back. The amounts are required JSON
// numbers; a missing or null list is no list; anything of another type fails the whole
// answer.
#include "features/refund/domain/models/refund_info_model.h"
#include "features/refund/domain/models/refund_result_model.h"
#include "helper/json_full.h"
#include "helper/json_reader.h"

#include "money_testing.h"
#include "test_env.h"

#include <QTest>

namespace {

// Gives nullopt both for a text that is no JSON and for a record that readRecord refuses. A row
// that is expected to fail must therefore still be well-formed JSON, or it proves nothing about
// the record.
template<typename T>
std::optional<T> read(const QByteArray &text)
{
    const std::optional<JsonDocument> document = JsonDocument::parse(text);
    if (!document)
        return std::nullopt;
    return readRecord<T>(*document);
}

// The spelling is fixed to the byte, since with() finds its targets by exact text and details()
// cuts off the last character, which has to stay the closing brace. The coupon amount is a whole
// number on purpose of the tests below: it reads as 0_money and is written back as 0.0.
const QByteArray kQuote = R"({"product_price":12.5,"quntity":2,"product_total_discount":1.25,"product_total_tax":0.5,)"
                          R"("subtotal":24.0,"coupon_discount":0,"refund_amount":23.25})";

// Kept apart from kRequest so that a row can replace the whole log entry and
// writersKeepTheirKeyOrder() can read one entry alone.
const QByteArray kStatus = R"({"id":1,"refund_request_id":9,"change_by":"customer","change_by_id":3,)"
                           R"("status":"pending","message":"","created_at":"2026-04-01T10:00:00.000000Z","updated_at":null})";

// Built from kStatus, so it must stay below it: constants in one file are initialised in the order
// of their definition. Because the log entry is embedded, "status":"pending" stands here twice,
// once in the request and once in its entry, while "change_by_id":3 stands here once, in the
// entry.
const QByteArray kRequest =
    R"({"id":9,"order_details_id":41,"customer_id":3,"status":"pending","amount":23.25,"product_id":7,"order_id":100004,)"
    R"("refund_reason":"Cracked lid","images":[{"image_name":"a.jpg"},{"image_name":"b.jpg"}],)"
    R"("created_at":"2026-04-01T10:00:00.000000Z","updated_at":null,"approved_note":null,"rejected_note":null,)"
    R"("payment_info":null,"change_by":"customer",)"
    R"("images_full_url":[{"key":"a.jpg","path":"https://x/a.jpg","status":200}],"refund_status":[)" +
    kStatus + "]}";

// Takes the text by value, so the shared constants stay as they are. Every occurrence is replaced,
// and a target that is not found leaves the text unchanged without any error. After editing a
// constant, check the rows that search in it, or they will test the intact record.
QByteArray with(QByteArray text, const QByteArray &from, const QByteArray &to) { return text.replace(from, to); }

// The argument is raw JSON for the value of refund_request: null, [] or a list of requests.
QByteArray details(const QByteArray &requests)
{
    QByteArray text = kQuote;
    // Opens the quote's object again by dropping its closing brace. For "[]" the text then ends in
    // "refund_amount":23.25,"refund_request":[]} with the brace put back by the return line.
    text.chop(1);
    return text + R"(,"refund_request":)" + requests + "}";
}

// Without an indent, dump() gives one compact line, so a comparison covers the order of the keys
// and the spelling of the numbers as well as the values.
QByteArray written(const Json &json) { return QByteArray::fromStdString(json.dump()); }

} // namespace

class TestRefundRecords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aQuoteReadsWhole()
    {
        const std::optional<RefundInfoModel> info =
            read<RefundInfoModel>(R"({"already_requested":false,"expired":false,"refund":)" + kQuote + "}");
        // QVERIFY leaves the test when it fails, so the optional is not dereferenced empty below.
        // The same goes for the check of the inner quote.
        QVERIFY(info);
        QCOMPARE(info->already_requested, std::optional<bool>(false));
        QCOMPARE(info->expired, std::optional<bool>(false));
        QVERIFY(info->refund);
        QCOMPARE(info->refund->product_price, 12.5_money);
        QCOMPARE(info->refund->quntity, std::optional<qint64>(2));
        QCOMPARE(info->refund->product_total_discount, 1.25_money);
        QCOMPARE(info->refund->product_total_tax, 0.5_money);
        QCOMPARE(info->refund->subtotal, 24_money);
        QCOMPARE(info->refund->coupon_discount, 0_money);
        QCOMPARE(info->refund->refund_amount, 23.25_money);
    }

    // What reads, what does not, and what a quote answer without a quote gives.
    void quoteEdges_data()
    {
        // Qt Test runs quoteEdges() once for each row here, matched by the _data ending. The
        // hasQuote column counts only in rows that read; the failing rows set it to false as a
        // filler.
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("reads");
        QTest::addColumn<bool>("hasQuote");
        QTest::newRow("a null refund") << QByteArray(R"({"already_requested":true,"refund":null})") << true << false;
        QTest::newRow("no refund") << QByteArray(R"({"expired":true})") << true << false;
        // The comma is part of the text taken out, so the rest stays valid JSON. The quantity may
        // be missing or null, unlike the amounts in the rows further down.
        QTest::newRow("no quantity") << QByteArray(R"({"refund":)" + with(kQuote, R"("quntity":2,)", "") + "}") << true
                                     << true;
        QTest::newRow("a null quantity") << QByteArray(R"({"refund":)" + with(kQuote, R"("quntity":2)", R"("quntity":null)") + "}")
                                         << true << true;
        QTest::newRow("a missing amount") << QByteArray(R"({"refund":)" + with(kQuote, R"("subtotal":24.0,)", "") + "}")
                                          << false << false;
        QTest::newRow("a null amount") << QByteArray(R"({"refund":)" + with(kQuote, R"("refund_amount":23.25)", R"("refund_amount":null)") + "}")
                                       << false << false;
        // The digits are the same as in the good quote; the quotation marks alone make the whole
        // answer fail, as amounts are not converted from text.
        QTest::newRow("an amount as text") << QByteArray(R"({"refund":)" + with(kQuote, R"("refund_amount":23.25)", R"("refund_amount":"23.25")") + "}")
                                           << false << false;
        // The quantity is stricter than change_by_id in the log, which does accept digits as text.
        QTest::newRow("a quantity as text") << QByteArray(R"({"refund":)" + with(kQuote, R"("quntity":2)", R"("quntity":"2")") + "}")
                                            << false << false;
        QTest::newRow("a flag as 1") << QByteArray(R"({"expired":1})") << false << false;
        // Only a missing or null refund counts as no quote. An empty list is the wrong type and is
        // refused.
        QTest::newRow("a refund list") << QByteArray(R"({"refund":[]})") << false << false;
        QTest::newRow("no object") << QByteArray("[]") << false << false;
    }
    void quoteEdges()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, reads);
        QFETCH(bool, hasQuote);
        const std::optional<RefundInfoModel> info = read<RefundInfoModel>(text);
        // The outcome is compared first, so a row that should read but does not fails here instead
        // of skipping the check on the quote.
        QCOMPARE(info.has_value(), reads);
        if (info)
            QCOMPARE(info->refund.has_value(), hasQuote);
    }

    void detailsReadWhole()
    {
        const std::optional<RefundResultModel> result = read<RefundResultModel>(details("[" + kRequest + "]"));
        QVERIFY(result);
        QCOMPARE(result->refund_amount, 23.25_money);
        QVERIFY(result->refund_request);
        QCOMPARE(result->refund_request->size(), size_t(1));
        // A pointer, because there may be no request to give: edgeValues() shows it null for a
        // missing list and for an empty one.
        const RefundRequest *request = result->firstRequest();
        QVERIFY(request);
        QCOMPARE(request->id, std::optional<qint64>(9));
        QCOMPARE(request->order_details_id, std::optional<qint64>(41));
        QCOMPARE(request->status, std::optional<QString>(QStringLiteral("pending")));
        QCOMPARE(request->amount, 23.25_money);
        QCOMPARE(request->order_id, std::optional<qint64>(100004));
        QCOMPARE(request->refund_reason, std::optional<QString>(QStringLiteral("Cracked lid")));
        // The shop sends the pictures as objects, and the record keeps just their image_name
        // values, in the order sent.
        QCOMPARE(request->images, std::optional<QStringList>(QStringList{"a.jpg", "b.jpg"}));
        QVERIFY(request->images_full_url);
        QCOMPARE(request->images_full_url->size(), size_t(1));
        // The full references are a second list with its own key, path and status; they are not
        // merged into the names above.
        QCOMPARE(request->images_full_url->front().pathOrEmpty(), QStringLiteral("https://x/a.jpg"));
        QVERIFY(request->refund_status);
        const RefundStatus &entry = request->refund_status->front();
        QCOMPARE(entry.refund_request_id, std::optional<qint64>(9));
        QCOMPARE(entry.change_by, std::optional<QString>(QStringLiteral("customer")));
        QCOMPARE(entry.change_by_id, std::optional<qint64>(3));
        QCOMPARE(entry.message, std::optional<QString>(QString()));
        // A null date leaves the field without a value.
        QVERIFY(!entry.updated_at);
    }

    void detailEdges_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("reads");
        // The bare quote is already a complete set of details, because the list of requests may be
        // missing.
        QTest::newRow("no refund_request") << kQuote << true;
        QTest::newRow("a null refund_request") << details("null") << true;
        QTest::newRow("an empty refund_request") << details("[]") << true;
        // Digits in a text are read as the number; edgeValues() checks that "7" becomes 7. The
        // next row shows that a word is not skipped but fails the whole answer, although it sits
        // three levels down, in a log entry of a request.
        QTest::newRow("change_by_id as its text") << details("[" + with(kRequest, R"("change_by_id":3)", R"("change_by_id":"7")") + "]")
                                                  << true;
        QTest::newRow("change_by_id as a word") << details("[" + with(kRequest, R"("change_by_id":3)", R"("change_by_id":"admin")") + "]")
                                                << false;
        // A picture without a name, or with a null one, does not fail the answer. What must hold
        // is that each entry is an object and that a name, when given, is a text, as the two
        // failing rows after these show.
        QTest::newRow("a picture without image_name") << details("[" + with(kRequest, R"({"image_name":"a.jpg"})", "{}") + "]")
                                                      << true;
        QTest::newRow("a picture named null") << details("[" + with(kRequest, R"({"image_name":"a.jpg"})", R"({"image_name":null})") + "]")
                                              << true;
        QTest::newRow("a picture as a text") << details("[" + with(kRequest, R"({"image_name":"a.jpg"})", R"("a.jpg")") + "]")
                                             << false;
        QTest::newRow("a picture named 5") << details("[" + with(kRequest, R"({"image_name":"a.jpg"})", R"({"image_name":5})") + "]")
                                           << false;
        QTest::newRow("no images") << details("[" + with(kRequest, R"("images":[{"image_name":"a.jpg"},{"image_name":"b.jpg"}],)", "") + "]")
                                   << true;
        QTest::newRow("null images") << details("[" + with(kRequest, R"("images":[{"image_name":"a.jpg"},{"image_name":"b.jpg"}])", R"("images":null)") + "]")
                                     << true;
        // The target is put together the same way as in kRequest, with kStatus between the
        // brackets. If one of the two changes, the other has to follow.
        QTest::newRow("null log") << details("[" + with(kRequest, R"("refund_status":[)" + kStatus + "]", R"("refund_status":null)") + "]")
                                  << true;
        // The opening quotation mark belongs to the target, so it matches the request's own
        // "amount" and could not match the end of "refund_amount".
        QTest::newRow("a request without amount") << details("[" + with(kRequest, R"("amount":23.25,)", "") + "]")
                                                  << false;
        // Here the change is made on the finished details, as the amount to remove belongs to the
        // quote part and not to a request.
        QTest::newRow("details without amount") << with(details("[]"), R"("product_price":12.5,)", "") << false;
        // Both statuses become 3, the request's and its log entry's, so the row does not tell
        // which of them is refused.
        QTest::newRow("a status of 3") << details("[" + with(kRequest, R"("status":"pending")", R"("status":3)") + "]")
                                       << false;
        QTest::newRow("a log entry that is a text") << details("[" + with(kRequest, kStatus, R"("pending")") + "]")
                                                    << false;
    }
    void detailEdges()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, reads);
        // Only whether the text reads is checked here; the values that the accepted rows give are
        // checked in edgeValues().
        QCOMPARE(read<RefundResultModel>(text).has_value(), reads);
    }

    void edgeValues()
    {
        // Three shapes of no requests follow. A missing key and a null both leave refund_request
        // without a value, while [] gives a list that is present and empty. firstRequest() is null
        // for the missing key and for the empty list, so callers can test the pointer alone.
        std::optional<RefundResultModel> result = read<RefundResultModel>(kQuote);
        QVERIFY(result && !result->refund_request && !result->firstRequest());
        result = read<RefundResultModel>(details("null"));
        QVERIFY(result && !result->refund_request);
        result = read<RefundResultModel>(details("[]"));
        QVERIFY(result && result->refund_request && result->refund_request->empty() && !result->firstRequest());

        result = read<RefundResultModel>(details("[" + with(kRequest, R"("change_by_id":3)", R"("change_by_id":"7")") + "]"));
        QCOMPARE(result->firstRequest()->refund_status->front().change_by_id, std::optional<qint64>(7));
        result = read<RefundResultModel>(details("[" + with(kRequest, R"({"image_name":"a.jpg"})", "{}") + "]"));
        // The nameless picture keeps its place as a null string, so the list is still two long and
        // b.jpg stays second.
        QCOMPARE(result->firstRequest()->images, std::optional<QStringList>(QStringList{QString(), "b.jpg"}));
        result = read<RefundResultModel>(details(
            "[" + with(kRequest, R"("images":[{"image_name":"a.jpg"},{"image_name":"b.jpg"}])", R"("images":null)") + "]"));
        QVERIFY(!result->firstRequest()->images);
        result = read<RefundResultModel>(
            details("[" + with(kRequest, R"("refund_status":[)" + kStatus + "]", R"("refund_status":null)") + "]"));
        QVERIFY(!result->firstRequest()->refund_status);
    }

    // The writers: every key in the records' order, "refund" and "refund_request" only
    // when present, a request without its full references and log.
    void writersKeepTheirKeyOrder()
    {
        // already_requested is left out of the input to show that a flag without a value is
        // written as null, not dropped. The amounts come out as floating-point numbers, hence 0 in
        // and 0.0 out, while the quantity stays the integer 2.
        const RefundInfoModel info = *read<RefundInfoModel>(R"({"expired":false,"refund":)" + kQuote + "}");
        QCOMPARE(written(info.toJson()),
                 QByteArray(R"({"already_requested":null,"expired":false,"refund":{"product_price":12.5,"quntity":2,)"
                            R"("product_total_discount":1.25,"product_total_tax":0.5,"subtotal":24.0,)"
                            R"("coupon_discount":0.0,"refund_amount":23.25}})"));
        // Without a quote the "refund" key is gone altogether, but both flags are still written.
        const RefundInfoModel bare = *read<RefundInfoModel>(R"({"refund":null})");
        QCOMPARE(written(bare.toJson()), QByteArray(R"({"already_requested":null,"expired":null})"));

        const RefundResultModel result = *read<RefundResultModel>(details("[" + kRequest + "]"));
        // The output is not the shape that was read: the pictures go out as plain names where they
        // came in as objects.
        QCOMPARE(written(result.toJson()),
                 QByteArray(R"({"product_price":12.5,"quntity":2,"product_total_discount":1.25,"product_total_tax":0.5,)"
                            R"("subtotal":24.0,"coupon_discount":0.0,"refund_amount":23.25,"refund_request":[)"
                            R"({"id":9,"order_details_id":41,"customer_id":3,"status":"pending","amount":23.25,)"
                            R"("product_id":7,"order_id":100004,"refund_reason":"Cracked lid","images":["a.jpg","b.jpg"],)"
                            R"("created_at":"2026-04-01T10:00:00.000000Z","updated_at":null,"approved_note":null,)"
                            R"("rejected_note":null,"payment_info":null,"change_by":"customer"}]})"));
        const RefundResultModel none = *read<RefundResultModel>(kQuote);
        QVERIFY(!written(none.toJson()).contains("refund_request"));

        // The request's writer leaves its log out, so an entry is read and written alone here. The
        // text "7" goes out as the number 7.
        const RefundStatus entry = *read<RefundStatus>(with(kStatus, R"("change_by_id":3)", R"("change_by_id":"7")"));
        QCOMPARE(written(entry.toJson()),
                 QByteArray(R"({"id":1,"refund_request_id":9,"change_by":"customer","change_by_id":7,"status":"pending",)"
                            R"("message":"","created_at":"2026-04-01T10:00:00.000000Z","updated_at":null})"));
    }
};

// The test class is declared in a .cpp file, so the moc output has to be included after it for
// Q_OBJECT to work.
QORVEL_TEST_MAIN(TestRefundRecords)
#include "tst_refund_records.moc"
