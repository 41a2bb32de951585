// The instalment records: the offer recomputed for another price (whole-number
// arithmetic, 64 bits checked at every step), the percentage read as ten-thousandths,
// and the readers of a plan, its payments and its lines.
#include "features/installment/domain/models/installment_agreement.h"
#include "common/models/installment_preview.h"
#include "helper/json_reader.h"
#include "helper/money.h"

#include "test_env.h"

#include <QTest>
#include <cmath>
#include <limits>

namespace {

// Empty in two cases: the text does not parse, or it parses and readRecord refuses it. A caller
// cannot tell the two apart, so rows meant to test the reader must hold well-formed JSON.
template<typename T>
std::optional<T> read(const QByteArray &text)
{
    const std::optional<JsonDocument> document = JsonDocument::parse(text);
    if (!document)
        return std::nullopt;
    return readRecord<T>(*document);
}

// The amounts are small on purpose: no recomputed row below ends in "7 1 8 2 2", so an offer left
// alone cannot be mistaken for a computed one.
InstallmentPreview offer(const QString &percentage, qint64 months, bool available = true)
{
    InstallmentPreview p;
    p.available = available;
    p.percentage = percentage;
    p.months = months;
    p.base_price = 7;
    p.markup_amount = 1;
    p.total_price = 8;
    p.monthly_amount = 2;
    p.final_installment_amount = 2;
    // A recomputed offer loses its reason, which makes this text a second sign, next to the
    // amounts, of whether anything was done.
    p.reason = QStringLiteral("kept only when unchanged");
    p.caption = QStringLiteral("Pay monthly");
    return p;
}

// base markup total monthly final, or "unchanged".
QString amountsOf(const InstallmentPreview &before, const InstallmentPreview &after)
{
    if (after.base_price == before.base_price && after.markup_amount == before.markup_amount
        && after.total_price == before.total_price && after.monthly_amount == before.monthly_amount
        && after.final_installment_amount == before.final_installment_amount && after.reason == before.reason)
        return QStringLiteral("unchanged");
    return QStringLiteral("%1 %2 %3 %4 %5")
        .arg(after.base_price)
        .arg(after.markup_amount)
        .arg(after.total_price)
        .arg(after.monthly_amount)
        .arg(after.final_installment_amount);
}

} // namespace

// Needs no server and no controller: the records are built or read from text in place, and the
// rows hold nearly all of the knowledge.
class TestInstallmentRecords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void forBasePrice_data()
    {
        QTest::addColumn<double>("price");
        QTest::addColumn<QString>("percentage");
        QTest::addColumn<qint64>("months");
        QTest::addColumn<bool>("available");
        QTest::addColumn<QString>("expected"); // base markup total monthly final

        // The plain case: 12.5 becomes 125000 ten-thousandths, 1000 x 125000 / 1000000 = 125
        // markup, 1125 in total. 1125 / 4 gives 281 a month and 1 over, which goes on the last
        // payment: 282.
        QTest::newRow("1000 at 12.5 % over 4") << 1000.0 << "12.5" << qint64(4) << true << "1000 125 1125 281 282";
        // 1004 x 0.125 = 125.5, rounded up to 126. The total of 1130 gives 282 a month with 2
        // over, so the last payment is 284.
        QTest::newRow("a half up: 125.5") << 1004.0 << "12.5" << qint64(4) << true << "1004 126 1130 282 284";
        QTest::newRow("down: 125.125") << 1001.0 << "12.5" << qint64(4) << true << "1001 125 1126 281 283";
        QTest::newRow("999.5 is 1000") << 999.5 << "12.5" << qint64(4) << true << "1000 125 1125 281 282";
        QTest::newRow("1000.4 is 1000") << 1000.4 << "12.5" << qint64(4) << true << "1000 125 1125 281 282";
        // 7.33339 is read as 73333 ten-thousandths. The markup is then 73.333, so 73, and 1073
        // splits into 268 a month with 1 over.
        QTest::newRow("digits past the fourth dropped") << 1000.0 << "7.33339" << qint64(4) << true
                                                        << "1000 73 1073 268 269";
        QTest::newRow("12. is 12") << 1000.0 << "12." << qint64(4) << true << "1000 120 1120 280 280";
        QTest::newRow("12 is 12") << 1000.0 << "12" << qint64(4) << true << "1000 120 1120 280 280";
        QTest::newRow(".5 is 0.5") << 1000.0 << ".5" << qint64(4) << true << "1000 5 1005 251 252";
        QTest::newRow("abc is 0") << 1000.0 << "abc" << qint64(4) << true << "1000 0 1000 250 250";
        // Reading stops at the second dot: 1.2 % of 1000 is 12, and 1012 divides evenly into 253.
        QTest::newRow("1.2.3 is 1.2") << 1000.0 << "1.2.3" << qint64(4) << true << "1000 12 1012 253 253";
        // The parts before and after the dot are read separately. "5x" is no number and counts as
        // 0, while the 12 before it stays.
        QTest::newRow("12.5x is 12") << 1000.0 << "12.5x" << qint64(4) << true << "1000 120 1120 280 280";
        // 287500 / 12 is 23958 with 4 over, so the last payment is 23962; 11 x 23958 + 23962 gives
        // the total back.
        QTest::newRow("a year at 15 %") << 250000.0 << "15" << qint64(12) << true << "250000 37500 287500 23958 23962";
        // -5 / 4 is cut to -1 and the remainder counts as 3, so the last amount is -1 + 3 = 2.
        QTest::newRow("a negative price: the remainder is never negative")
            << -5.0 << "0" << qint64(4) << true << "-5 0 -5 -1 2";
        // Zero months would mean dividing by zero, so such an offer is handed back as it came.
        QTest::newRow("no months") << 1000.0 << "12.5" << qint64(0) << true << "unchanged";
        QTest::newRow("months below 0") << 1000.0 << "12.5" << qint64(-3) << true << "unchanged";
        QTest::newRow("not available") << 1000.0 << "12.5" << qint64(4) << false << "unchanged";
        // The price itself fits, but 1e16 x 125000 = 1.25e21 does not: the limit is about 9.22e18.
        // The product has to be checked before it is divided down again.
        QTest::newRow("a markup beyond 64 bits") << 1e16 << "12.5" << qint64(4) << true << "unchanged";
        // At 0 % the markup cannot be what overflows, so this row and the next test the conversion
        // of the price alone.
        QTest::newRow("a price beyond 64 bits") << 1e19 << "0" << qint64(4) << true << "unchanged";
        QTest::newRow("below the least integer") << -1e19 << "0" << qint64(4) << true << "unchanged";
        // Turning a NaN or an infinity into an integer is undefined in C++, so both must be turned
        // away before the conversion.
        QTest::newRow("not a number") << std::nan("") << "12.5" << qint64(4) << true << "unchanged";
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << "12.5" << qint64(4) << true
                                  << "unchanged";
        QTest::newRow("a percentage beyond 64 bits") << 1000.0 << "99999999999999999999" << qint64(4) << true
                                                     << "unchanged";
        // The percentage still fits once scaled, as 9223372036854775000, but multiplied by 1000 it
        // does not. This is the step after the one tested by the row above.
        QTest::newRow("a percentage whose markup is beyond 64 bits") << 1000.0 << "922337203685477.5" << qint64(4)
                                                                    << true << "unchanged";
        // The counterpart of the overflow rows: 9e15 x 1 ten-thousandth still fits and gives a
        // markup of 9000000000, so a large base must not be refused just for its size.
        QTest::newRow("a large base, a small percentage") << 9e15 << "0.0001" << qint64(2) << true
                                                          << "9000000000000000 9000000000 9000009000000000 4500004500000000 4500004500000000";
    }

    // Compares the returned offer with the one it came from; forBasePrice works on a const offer
    // and gives back a new one.
    void forBasePrice()
    {
        QFETCH(double, price);
        QFETCH(QString, percentage);
        QFETCH(qint64, months);
        QFETCH(bool, available);
        QFETCH(QString, expected);
        const InstallmentPreview before = offer(percentage, months, available);
        const InstallmentPreview after = before.forBasePrice(price);
        QCOMPARE(amountsOf(before, after), expected);
        // The terms and the note stay; a recomputed offer is available and has no reason.
        QCOMPARE(after.percentage, before.percentage);
        QCOMPARE(after.months, before.months);
        QCOMPARE(after.caption, before.caption);
        if (expected != QLatin1String("unchanged")) {
            QVERIFY(after.available);
            QCOMPARE(after.reason, std::nullopt);
        } else {
            // An offer that was not available must not become so by being handed through.
            QCOMPARE(after.available, before.available);
        }
    }

    void anExactPriceRoundsWithoutADouble_data()
    {
        QTest::addColumn<QString>("price");
        QTest::addColumn<qint64>("base");
        QTest::newRow("a half") << "999.5" << qint64(1000);
        // The nearest double to this price is 1000.5, which would round to 1001. The expected 1000
        // can only come from rounding the decimal text exactly.
        QTest::newRow("just under a half") << "1000.4999999999999999" << qint64(1000);
        QTest::newRow("just over a half, beyond a double's digits") << "1000.5000000000000001" << qint64(1001);
        // Halves go away from zero, so -2.5 becomes -3 and not -2.
        QTest::newRow("a negative half") << "-2.5" << qint64(-3);
        // Too large for 64 bits, so the offer comes back untouched with the base of 7 that offer()
        // gave it.
        QTest::newRow("beyond 64 bits") << "99999999999999999999" << qint64(7); // unchanged
    }

    void anExactPriceRoundsWithoutADouble()
    {
        QFETCH(QString, price);
        QFETCH(qint64, base);
        // With 0 % over 2 months nothing but the price can stop the recomputing, so the base shows
        // the rounding alone.
        const InstallmentPreview before = offer(QStringLiteral("0"), 2);
        // The result of fromText is dereferenced unchecked, so a row's price must be a text that
        // Money can read.
        QCOMPARE(before.forBasePrice(*Money::fromText(price)).base_price, base);
    }

    void percentageScaled_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<qint64>>("scaled");
        // The whole part times 10000 plus the fraction filled up to four digits: 120000 + 5000.
        QTest::newRow("12.5") << "12.5" << std::optional<qint64>(125000);
        QTest::newRow("a sign") << "-1.5" << std::optional<qint64>(-5000); // -1 whole, 5000 ten-thousandths
        QTest::newRow("a plus") << "+2" << std::optional<qint64>(20000);
        QTest::newRow("empty") << "" << std::optional<qint64>(0);
        QTest::newRow("a fraction that is no number") << "3.x" << std::optional<qint64>(30000);
        // The fifth digit is cut off and not rounded; rounding would give 1235.
        QTest::newRow("four digits kept") << "0.12345" << std::optional<qint64>(1234);
        // 922337203685477 x 10000 + 5807 is exactly the largest 64-bit value. The multiplication
        // fits in both this row and the next, so it is the addition that reaches the limit.
        QTest::newRow("the largest") << "922337203685477.5807" << std::optional<qint64>(std::numeric_limits<qint64>::max());
        // Overflow gives no value, unlike text that is no number, which reads as 0. A caller can
        // thus leave the offer alone for the one and go on with 0 % for the other.
        QTest::newRow("one more") << "922337203685477.5808" << std::optional<qint64>();
    }

    void percentageScaled()
    {
        QFETCH(QString, text);
        QFETCH(std::optional<qint64>, scaled);
        QCOMPARE(InstallmentPreview::percentageScaled(text), scaled);
    }

    void paymentReads_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("expected"); // number|due|amount|status
        QTest::newRow("whole") << QByteArray(R"({"id":9,"number":2,"due_date":"2025-07-01","amount":225,"status":"paid","paid_at":"x"})")
                               << "2|2025-07-01|225|paid";
        // Missing fields do not make the record invalid: numbers become 0, the date stays blank
        // and the status falls back to pending.
        QTest::newRow("empty object: pending, no date") << QByteArray("{}") << "0||0|pending";
        // A null is treated like a missing field, so it must not replace the default status.
        QTest::newRow("null status and date") << QByteArray(R"({"status":null,"due_date":null})") << "0||0|pending";
        // Amounts given as texts are accepted and rounded to whole numbers, a half upwards: 224.5
        // becomes 225.
        QTest::newRow("numbers as texts, rounded") << QByteArray(R"({"number":"3","amount":"224.5"})") << "3||225|pending";
        QTest::newRow("a date given as a number") << QByteArray(R"({"due_date":20250701})") << "0|20250701|0|pending";
        // Neither a word nor a boolean is turned into a number: true gives 0 and not 1, and the
        // record is still read.
        QTest::newRow("a number that is no number") << QByteArray(R"({"amount":"soon","number":true})") << "0||0|pending";
    }

    // Joins the fields with a bar, so a blank date still keeps its place in the compared text.
    void paymentReads()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, expected);
        const std::optional<InstallmentScheduleItem> item = read<InstallmentScheduleItem>(json);
        QVERIFY(item);
        QCOMPARE(QStringLiteral("%1|%2|%3|%4").arg(item->number).arg(item->due_date).arg(item->amount).arg(item->status),
                 expected);
    }

    void planReads_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("expected"); // id order status base % total months paid remaining next caption schedule

        // The JSON is split over several raw strings, which the compiler joins into one text; a
        // line break between them does not get into it.
        QTest::newRow("whole")
            << QByteArray(R"({"id":2,"order_id":100118,"status":"active","base_price":1157,"percentage":"12.5",)"
                          R"("markup_amount":145,"total_price":1302,"months":6,"paid_amount":434,"remaining_amount":868,)"
                          R"("currency":"USD","agreement_date":"2025-01-01","first_due_date":"2025-02-01",)"
                          R"("next_installment":{"number":3,"amount":217,"status":"overdue"},"caption":"Note",)"
                          R"("items":[],"schedule":[{"number":1},{"number":2}]})")
            << "2 100118 active 1157 12.5 1302 6 434 868 3 Note 1,2";
        // The schedule comes last and is empty here, so the expected text ends in a space. That
        // space is part of the comparison in this row and the similar ones below.
        QTest::newRow("empty object: active, 0 %") << QByteArray("{}") << "0 0 active 0 0 0 0 0 0 - - ";
        // The percentage keeps the number's form as written: 10.0 stays "10.0", where a trip
        // through a double would leave "10". The status 7 likewise becomes a text and does not
        // fall back to active.
        QTest::newRow("texts take any value's form") << QByteArray(R"({"percentage":10.0,"status":7,"caption":12})")
                                                     << "0 0 7 0 10.0 0 0 0 0 - 12 ";
        // Amounts are rounded as in a payment: 1999.5 becomes 2000, and the text "12.4" becomes
        // 12.
        QTest::newRow("amounts as texts and decimals") << QByteArray(R"({"id":"5","total_price":1999.5,"paid_amount":"12.4"})")
                                                       << "5 0 active 0 0 2000 0 12 0 - - ";
        // The list does hold a valid payment, but it is not unwrapped; the plan then has no next
        // payment and the dash shows it.
        QTest::newRow("next payment only as an object")
            << QByteArray(R"({"next_installment":[{"number":3}]})") << "0 0 active 0 0 0 0 0 0 - - ";
        QTest::newRow("next payment a text") << QByteArray(R"({"next_installment":"soon"})") << "0 0 active 0 0 0 0 0 0 - - ";
        QTest::newRow("next payment null") << QByteArray(R"({"next_installment":null})") << "0 0 active 0 0 0 0 0 0 - - ";
        // Keeps the objects that stand directly in the list. The payment numbered 9 sits one list
        // deeper and is skipped with the other strangers.
        QTest::newRow("a schedule with other elements")
            << QByteArray(R"({"schedule":[{"number":1},5,null,"x",[{"number":9}],{"number":2}]})")
            << "0 0 active 0 0 0 0 0 0 - - 1,2";
        QTest::newRow("a schedule that is an object") << QByteArray(R"({"schedule":{"number":1}})")
                                                      << "0 0 active 0 0 0 0 0 0 - - ";
        // A text that happens to contain JSON is not parsed a second time.
        QTest::newRow("a schedule that is a text") << QByteArray("{\"schedule\":\"[{\\\"number\\\":1}]\"}")
                                                   << "0 0 active 0 0 0 0 0 0 - - ";
        // The payments stay in the order sent and are not sorted by number, so whoever shows them
        // relies on the server's order.
        QTest::newRow("the schedule's order kept") << QByteArray(R"({"schedule":[{"number":3},{"number":1},{"number":2}]})")
                                                   << "0 0 active 0 0 0 0 0 0 - - 3,1,2";
    }

    void planReads()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, expected);
        const std::optional<InstallmentAgreement> plan = read<InstallmentAgreement>(json);
        QVERIFY(plan);
        QStringList numbers;
        for (const InstallmentScheduleItem &item : plan->schedule)
            numbers << QString::number(item.number);
        // Chained arg() calls replace the lowest marker left in the text so far, including one
        // that came in with a value. Row values must therefore not contain a percent sign followed
        // by a digit.
        const QString seen = QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9 %10 %11 %12")
                                 .arg(plan->id)
                                 .arg(plan->order_id)
                                 .arg(plan->status)
                                 .arg(plan->base_price)
                                 .arg(plan->percentage)
                                 .arg(plan->total_price)
                                 .arg(plan->months)
                                 .arg(plan->paid_amount)
                                 .arg(plan->remaining_amount)
                                 .arg(plan->next_installment ? QString::number(plan->next_installment->number)
                                                             : QStringLiteral("-"))
                                 .arg(plan->caption.value_or(QStringLiteral("-")))
                                 .arg(numbers.join(QLatin1Char(',')));
        QCOMPARE(seen, expected);
    }

    void onlyObjectsAreRecords_data()
    {
        QTest::addColumn<QByteArray>("json");
        // The list holds an empty object, which by itself would be read as a record full of
        // defaults. It must not be unwrapped.
        QTest::newRow("a list") << QByteArray("[{}]");
        QTest::newRow("a text") << QByteArray(R"("plan")");
        QTest::newRow("a number") << QByteArray("5");
        QTest::newRow("null") << QByteArray("null");
    }

    // An empty object is a valid record, as the tests above show, so being an object is the
    // condition that separates a record with defaults from no record. It is checked here for four
    // record types.
    void onlyObjectsAreRecords()
    {
        QFETCH(QByteArray, json);
        QVERIFY(!read<InstallmentAgreement>(json));
        QVERIFY(!read<InstallmentScheduleItem>(json));
        QVERIFY(!read<InstallmentAgreementItem>(json));
        QVERIFY(!read<InstallmentPreview>(json));
    }

    void planLinesRead_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("expected"); // product quantity unit total name variant; lines joined by ","
        // The stray 7 is skipped. In the second line "9" and "1" are read from texts, 19.5 rounds
        // to 20, the missing total is 0 and the missing name and variant show as dashes.
        QTest::newRow("two lines and a stray number")
            << QByteArray(R"({"items":[{"product_id":174,"name":"Q7","variant":"Black","quantity":2,"unit_cash_price":179,)"
                          R"("cash_total":358},7,{"product_id":"9","quantity":"1","unit_cash_price":19.5}]})")
            << "174 2 179 358 Q7 Black,9 1 20 0 - -";
        // A single line not wrapped in a list is not taken as a list of one.
        QTest::newRow("items an object") << QByteArray(R"({"items":{"product_id":1}})") << "";
        QTest::newRow("no items") << QByteArray("{}") << "";
    }

    // The lines are read by a static function straight from the document's root, apart from the
    // plan record itself, so no InstallmentAgreement is built here.
    void planLinesRead()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, expected);
        const std::optional<JsonDocument> document = JsonDocument::parse(json);
        QVERIFY(document);
        QStringList lines;
        // Name and variant go into one arg() call, which fills both places at once, so a
        // marker-like text in the name could not be replaced by the variant.
        for (const InstallmentAgreementItem &line : InstallmentAgreement::itemsOf(document->root()))
            lines << QStringLiteral("%1 %2 %3 %4 %5 %6")
                         .arg(line.product_id)
                         .arg(line.quantity)
                         .arg(line.unit_cash_price)
                         .arg(line.cash_total)
                         .arg(line.name.value_or(QStringLiteral("-")), line.variant.value_or(QStringLiteral("-")));
        QCOMPARE(lines.join(QLatin1Char(',')), expected);
    }
};

// As the class is declared in this source file, the .moc include below has to stay, and its name
// has to match the file's.
QORVEL_TEST_MAIN(TestInstallmentRecords)
#include "tst_installment_records.moc"
