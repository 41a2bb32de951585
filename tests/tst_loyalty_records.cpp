// The loyalty point records: a page of the point history and its rows, read from the
// shop's answers and written back. Integers are JSON integers only; the total is any
// number cut to its whole part; a row's balance is a required number; an absent list is
// no list, an empty one is empty; anything of another type fails the whole answer.
#include "features/loyalty_point/domain/models/loyalty_point_model.h"
#include "helper/json_full.h"
#include "helper/json_reader.h"

#include "money_testing.h"
#include "test_env.h"

#include <QTest>

namespace {

// Parses the text, then reads the record from it. An empty result stands for either step failing,
// so the tests can't tell broken JSON from JSON that doesn't fit the record.
template<typename T>
std::optional<T> read(const QByteArray &text)
{
    const std::optional<JsonDocument> document = JsonDocument::parse(text);
    if (!document)
        return std::nullopt;
    return readRecord<T>(*document);
}

// One complete row, and the base for all the altered ones. Its members stand in the order in which
// the writer gives them, since theWritersGiveTheSameKeys compares the written text byte for byte.
const QByteArray kRow = R"({"id":4,"user_id":3,"transaction_id":"QL1","credit":120,"debit":0,"balance":340.5,)"
                        R"("reference":"100001","transaction_type":"order_place","created_at":"2026-04-12T11:05:00.000000Z",)"
                        R"("updated_at":null})";

// Swaps one piece of the row's text, on a copy. The piece must match kRow exactly: if it isn't
// found, the row comes back unchanged and readable. Taking a member out means taking its comma
// along, as in "balance":340.5, or the text would no longer be JSON.
QByteArray rowWith(const QByteArray &from, const QByteArray &to)
{
    QByteArray text = kRow;
    return text.replace(from, to);
}

// Puts the braces around a page's members, so a table row need only name the ones it is about.
QByteArray page(const QByteArray &members) { return "{" + members + "}"; }

} // namespace

// Every test goes from JSON text through read() to a record, with no server or controller
// involved. The data tables change one member at a time against kRow or a bare page, so a failing
// row points at a single rule.
class TestLoyaltyRecords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aPageReadsWhole()
    {
        const std::optional<LoyaltyPointModel> model = read<LoyaltyPointModel>(
            page(R"("limit":20,"offset":1,"total_loyalty_point":340,"loyalty_point_list":[)" + kRow + "]"));
        // A failed QVERIFY leaves the function, so the model is never dereferenced when it is
        // empty.
        QVERIFY(model);
        QCOMPARE(model->limit, std::optional<qint64>(20));
        QCOMPARE(model->offset, std::optional<qint64>(1));
        QCOMPARE(model->total_loyalty_point, std::optional<qint64>(340));
        QVERIFY(model->loyalty_point_list);
        QCOMPARE(model->loyalty_point_list->size(), size_t(1));
        const LoyaltyPointList &row = model->loyalty_point_list->front();
        QCOMPARE(row.id, std::optional<qint64>(4));
        QCOMPARE(row.user_id, std::optional<qint64>(3));
        QCOMPARE(row.transaction_id, std::optional<QString>(QStringLiteral("QL1")));
        QCOMPARE(row.credit, std::optional<qint64>(120));
        QCOMPARE(row.debit, std::optional<qint64>(0));
        // The balance keeps its fraction, unlike the total, which would be cut.
        QCOMPARE(row.balance, 340.5_money);
        QCOMPARE(row.reference, std::optional<QString>(QStringLiteral("100001")));
        QCOMPARE(row.transaction_type, std::optional<QString>(QStringLiteral("order_place")));
        QCOMPARE(row.created_at, std::optional<QString>(QStringLiteral("2026-04-12T11:05:00.000000Z")));
        // A member that is null reads as no value, the same as one that isn't there.
        QVERIFY(!row.updated_at);
        QVERIFY(row.isCredit());
    }

    void pageEdges_data()
    {
        QTest::addColumn<QByteArray>("members");
        // -1 can stand for "none" because no row here expects a real total of -1.
        QTest::addColumn<qint64>("total"); // -1: none
        QTest::addColumn<int>("rows");     // -1: no list
        QTest::newRow("12.7 is 12") << QByteArray(R"("total_loyalty_point":12.7)") << qint64(12) << -1;
        // Cut towards zero, not rounded down: -3.9 gives -3, where a floor would give -4.
        QTest::newRow("-3.9 is -3") << QByteArray(R"("total_loyalty_point":-3.9)") << qint64(-3) << -1;
        QTest::newRow("12.0 is 12") << QByteArray(R"("total_loyalty_point":12.0)") << qint64(12) << -1;
        QTest::newRow("no total") << QByteArray(R"("loyalty_point_list":[])") << qint64(-1) << 0;
        QTest::newRow("a null total") << QByteArray(R"("total_loyalty_point":null)") << qint64(-1) << -1;
        QTest::newRow("no list") << QByteArray(R"("total_loyalty_point":5)") << qint64(5) << -1;
        // Null counts as absent, so the model has no list at all. That differs from [], which
        // gives a list of size 0.
        QTest::newRow("a null list") << QByteArray(R"("loyalty_point_list":null)") << qint64(-1) << -1;
        QTest::newRow("an empty list") << QByteArray(R"("loyalty_point_list":[])") << qint64(-1) << 0;
    }

    void pageEdges()
    {
        QFETCH(QByteArray, members);
        QFETCH(qint64, total);
        QFETCH(int, rows);
        const std::optional<LoyaltyPointModel> model = read<LoyaltyPointModel>(page(members));
        QVERIFY(model);
        // Whether there is a value is compared first and the value only afterwards, so the -1 is
        // never compared with a number that was read.
        QCOMPARE(model->total_loyalty_point.has_value(), total != -1);
        if (total != -1)
            QCOMPARE(*model->total_loyalty_point, total);
        QCOMPARE(model->loyalty_point_list.has_value(), rows >= 0);
        if (rows >= 0)
            QCOMPARE(int(model->loyalty_point_list->size()), rows);
    }

    void unreadable_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("a list") << QByteArray("[]");
        QTest::newRow("an HTML page") << QByteArray("<html>oops</html>");
        QTest::newRow("a total as text") << page(R"("total_loyalty_point":"340")");
        // A whole number, but far above the largest 64-bit integer of about 9.2e18. It is refused
        // rather than wrapped or clamped.
        QTest::newRow("a total beyond 64 bits") << page(R"("total_loyalty_point":1e30)");
        QTest::newRow("an offset as text") << page(R"("offset":"1")");
        // Stricter than the total: 12.0 is a fine total, while a limit written with a fraction
        // part is refused even though it is whole.
        QTest::newRow("a limit of 20.0") << page(R"("limit":20.0)");
        QTest::newRow("the list as an object") << page(R"("loyalty_point_list":{})");
        // One bad row fails the page it is in. It is not skipped while the others are kept.
        QTest::newRow("a credit as text")
            << page(R"("loyalty_point_list":[)" + rowWith(R"("credit":120)", R"("credit":"credit")") + "]");
        QTest::newRow("a credit of 120.0")
            << page(R"("loyalty_point_list":[)" + rowWith(R"("credit":120)", R"("credit":120.0)") + "]");
        // The comma goes with the member, so the text stays valid JSON and the missing balance is
        // the only fault.
        QTest::newRow("no balance")
            << page(R"("loyalty_point_list":[)" + rowWith(R"("balance":340.5,)", "") + "]");
        // Null won't do for the balance, although the row's other members may be null.
        QTest::newRow("a null balance")
            << page(R"("loyalty_point_list":[)" + rowWith(R"("balance":340.5)", R"("balance":null)") + "]");
        QTest::newRow("a balance as text")
            << page(R"("loyalty_point_list":[)" + rowWith(R"("balance":340.5)", R"("balance":"340")") + "]");
        QTest::newRow("a type that is a number")
            << page(R"("loyalty_point_list":[)" + rowWith(R"("transaction_type":"order_place")", R"("transaction_type":1)")
                    + "]");
        QTest::newRow("a row that is no object") << page(R"("loyalty_point_list":[1])");
    }

    void unreadable()
    {
        QFETCH(QByteArray, text);
        QVERIFY(!read<LoyaltyPointModel>(text));
    }

    // Only a credit above 0 makes a row a credit; 0, null and negative numbers don't. The debit is
    // 0 in every row, so the result rests on the credit alone.
    void creditsAndDebits_data()
    {
        QTest::addColumn<QByteArray>("credit");
        QTest::addColumn<bool>("isCredit");
        QTest::newRow("120") << QByteArray(R"("credit":120)") << true;
        QTest::newRow("1") << QByteArray(R"("credit":1)") << true;
        QTest::newRow("0") << QByteArray(R"("credit":0)") << false;
        QTest::newRow("null") << QByteArray(R"("credit":null)") << false;
        QTest::newRow("-4") << QByteArray(R"("credit":-4)") << false;
    }

    void creditsAndDebits()
    {
        QFETCH(QByteArray, credit);
        QFETCH(bool, isCredit);
        // Reads the row as a record of its own, without a page around it.
        const std::optional<LoyaltyPointList> row = read<LoyaltyPointList>(rowWith(R"("credit":120)", credit));
        QVERIFY(row);
        QCOMPARE(row->isCredit(), isCredit);
    }

    void theWritersGiveTheSameKeys()
    {
        const std::optional<LoyaltyPointModel> model =
            read<LoyaltyPointModel>(page(R"("limit":20,"offset":1,"total_loyalty_point":12.7,"loyalty_point_list":[)" + kRow + "]"));
        QVERIFY(model);
        const Json written = model->toJson();
        // Comparing the text checks the order of the keys as well as their values. The total was
        // read from 12.7 and is written as 12, and a missing updated_at is written as null.
        QCOMPARE(QByteArray::fromStdString(written.dump()),
                 QByteArray(R"({"limit":20,"offset":1,"total_loyalty_point":12,"loyalty_point_list":[{"id":4,"user_id":3,)"
                            R"("transaction_id":"QL1","credit":120,"debit":0,"balance":340.5,"reference":"100001",)"
                            R"("transaction_type":"order_place","created_at":"2026-04-12T11:05:00.000000Z",)"
                            R"("updated_at":null}]})"));
        // Read back, the same record.
        const std::optional<LoyaltyPointModel> again = read<LoyaltyPointModel>(QByteArray::fromStdString(written.dump()));
        QVERIFY(again);
        // A second pass changes nothing more: the 12 written for 12.7 reads as 12 again.
        QCOMPARE(QByteArray::fromStdString(again->toJson().dump()), QByteArray::fromStdString(written.dump()));
        // Without a list, no list is written.
        LoyaltyPointModel empty;
        // The two kinds of absence are written differently: missing numbers stay as keys with
        // null, while a missing list leaves its key out.
        QCOMPARE(QByteArray::fromStdString(empty.toJson().dump()),
                 QByteArray(R"({"limit":null,"offset":null,"total_loyalty_point":null})"));
    }
};

QORVEL_TEST_MAIN(TestLoyaltyRecords)
#include "tst_loyalty_records.moc"
