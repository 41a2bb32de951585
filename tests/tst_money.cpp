/*
 * Pins down how amounts are read, calculated, rounded and shown. Tables give inputs and expected
 * results mostly as decimal texts, so binary rounding in the test itself cannot blur an exact
 * comparison. Amounts come in through Money or the JSON readers, pass through PriceConverter where
 * rounding or display matters, and are compared by exact text or by the shown string.
 * PriceSettings builds the configuration the converter needs from a row's few values. The test
 * over many doubles finds its expected amounts separately with std::to_chars and draws from a
 * fixed seed, so a failure can be repeated.
 */
#include "money_testing.h"
#include "helper/json_full.h"
#include "recording_navigation.h"
#include "test_env.h"

#include "common/models/cart_model.h"
#include "core/config/shop_configuration.h"
#include "helper/json_reader.h"
#include "core/money/price_converter.h"
#include "helper/text_direction.h"

#include <QRandomGenerator>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace {

// An amount written as decimal texts joined by "+" ("0.1+0.2"), summed exactly; the
// empty text is no amount.
std::optional<Money> amountOf(const QString &text)
{
    // An empty column means that the row gives no amount, which differs from an amount of 0.
    if (text.isEmpty())
        return std::nullopt;
    Money sum;
    // Each "+" splits, so a row cannot use a plus sign in any other way: "1e+3" would become "1e"
    // and "3", and "1e" stops the run below.
    for (const QString &term : text.split(QLatin1Char('+'))) {
        const std::optional<Money> value = Money::fromText(term);
        if (!value)
            qFatal("no amount in a test case: %s", qPrintable(text));
        sum += *value;
    }
    return sum;
}

// Tests for null and not for empty: an empty but non-null text would still be passed on as a given
// type.
std::optional<QString> textOrNone(const QString &text)
{
    return text.isNull() ? std::nullopt : std::optional<QString>(text);
}

// A configuration holder as the splash leaves it, from the configuration's own JSON:
// the chosen currency "XXX" with `myRate`, and the "USD" entry with `usdRate` unless
// that is empty. decimals < 0: the key is absent.
struct PriceSettings
{
    // The converter receives the address of this member, so the PriceSettings object has to live
    // through the call.
    ShopConfiguration splash;

    PriceSettings(const QString &model, const QString &symbolPosition, int decimals, const QString &myRate,
         const QString &usdRate)
    {
        // The rates and the decimals join this base only when a row gives them, so an absent key
        // is really absent from the JSON.
        Json config = {{"unit", Json::array()},
                       {"currency_model", model.toStdString()},
                       {"currency_symbol_position", symbolPosition.toStdString()}};
        // Without the key the converter falls back to one decimal: 1.25 is then shown as $1.3.
        if (decimals >= 0)
            config["decimal_point_settings"] = decimals;
        Json currencies = Json::array();
        // Without this entry usdCurrency stays empty, and the multi-currency model then shows the
        // plain number. The rate is written as a text, so its decimal digits do not pass through a
        // double.
        if (!usdRate.isEmpty())
            currencies.push_back({{"id", 1}, {"code", "USD"}, {"symbol", "US$"}, {"exchange_rate", usdRate.toStdString()}});
        Json chosen = {{"id", 2}, {"code", "XXX"}, {"symbol", "$"}};
        if (!myRate.isEmpty())
            chosen["exchange_rate"] = myRate.toStdString();
        currencies.push_back(chosen);
        config["currency_list"] = currencies;
        splash.configModel = readRecord<ConfigModel>(config);
        if (!splash.configModel)
            qFatal("unreadable configuration in a test case");
        // Everything that is not "USD" becomes the chosen currency. That works because the list
        // holds at most two entries; with a further one the last would win.
        for (const CurrencyList &currency : *splash.configModel->currency_list) {
            if (currency.code == QLatin1String("USD"))
                splash.usdCurrency = currency;
            else
                splash.myCurrency = currency;
        }
    }
};

} // namespace

class TestMoney : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsDecimalTexts_data();
    void readsDecimalTexts();
    void readsTheAnswersNumbers_data();
    void readsTheAnswersNumbers();
    void recordsTakeMoneyAsTheirRulesSay();
    void bigNumbersKeepTheirDigitsAmongOthers();
    void arithmeticIsExact_data();
    void arithmeticIsExact();
    void ordersByValue();
    void roundsHalfAwayFromZero_data();
    void roundsHalfAwayFromZero();
    void roundsDoublesByTheirShortestText_data();
    void roundsDoublesByTheirShortestText();
    void doublesAreTheirShortestText();
    void sentAmountsAreRoundedTexts();
    void moneyTable_data();
    void moneyTable();
    void percentageBadge_data();
    void percentageBadge();
};

void TestMoney::readsDecimalTexts_data()
{
    QTest::addColumn<QString>("text");
    // The expected text has one fixed form, without plus sign, exponent, leading or trailing
    // zeros, so "12.50" must come back as "12.5".
    QTest::addColumn<QString>("exact"); // null: not an amount

    QTest::newRow("decimal") << "1.005" << "1.005";
    QTest::newRow("trailing zeros say nothing") << "12.50" << "12.5";
    QTest::newRow("whole with a point") << "5.0" << "5";
    QTest::newRow("blanks around") << " \t-3 " << "-3";
    QTest::newRow("plus sign") << "+7.25" << "7.25";
    QTest::newRow("no whole digits") << ".5" << "0.5";
    QTest::newRow("no fraction digits") << "5." << "5";
    QTest::newRow("leading zeros") << "007.10" << "7.1";
    // Zero has no sign: the minus of "-0.00" is gone after reading.
    QTest::newRow("negative zero") << "-0.00" << "0";
    QTest::newRow("exponent") << "1.5E+3" << "1500";
    QTest::newRow("tiny by exponent") << "1e-07" << "0.0000001";
    QTest::newRow("tiny") << "0.0000001" << "0.0000001";
    QTest::newRow("huge") << "12345678901234.56" << "12345678901234.56";
    // The 17 written digits are followed by eight zeros, which makes 25 digits, more than a 64-bit
    // integer can hold.
    QTest::newRow("beyond 64 bits") << "1.2345678901234568e+24" << "1234567890123456800000000";
    // The grouped form is for display only; a text with a thousands comma is refused and not read
    // as 1.
    QTest::newRow("grouped") << "1,000" << QString();
    QTest::newRow("letters") << "abc" << QString();
    QTest::newRow("empty") << "" << QString();
    QTest::newRow("sign alone") << "-" << QString();
    QTest::newRow("point alone") << "." << QString();
    QTest::newRow("exponent without digits") << "1e" << QString();
    QTest::newRow("two points") << "1.2.3" << QString();
    QTest::newRow("NaN") << "NaN" << QString();
    QTest::newRow("Infinity") << "Infinity" << QString();
    QTest::newRow("hexadecimal") << "0x10" << QString();
    QTest::newRow("inner blank") << "1 000" << QString();
    // Only ASCII digits count, although QChar::isDigit() would accept these characters too.
    QTest::newRow("Arabic digits") << QString::fromUtf8("١٢") << QString();
    // Well formed, but the exponent is out of the accepted range. The same holds for 1e-500 in the
    // next row, while 1e-07 above is fine.
    QTest::newRow("no amount a shop means") << "1e500" << QString();
    QTest::newRow("nor one too fine") << "1e-500" << QString();
}

void TestMoney::readsDecimalTexts()
{
    QFETCH(QString, text);
    QFETCH(QString, exact);
    const std::optional<Money> money = Money::fromText(text);
    // Acceptance is checked first, so a wrongly refused text fails here and the empty optional is
    // never read.
    QCOMPARE(money.has_value(), !exact.isNull());
    if (money)
        QCOMPARE(money->exactText(), exact);
}

void TestMoney::readsTheAnswersNumbers_data()
{
    // The column holds raw JSON, so numbers, quoted texts and literals can be told apart in one
    // table.
    QTest::addColumn<QByteArray>("value"); // the JSON of "v"
    QTest::addColumn<QString>("exact");    // null: none

    QTest::newRow("integer") << QByteArray("7") << "7";
    QTest::newRow("decimal") << QByteArray("19.99") << "19.99";
    QTest::newRow("decimal as written") << QByteArray("2.50") << "2.5";
    QTest::newRow("not the binary value") << QByteArray("0.1") << "0.1";
    // These 17 digits are the shortest text of the double 0.1 + 0.2. They are what the document
    // says, so they are kept and not tidied to 0.3.
    QTest::newRow("a double's own digits") << QByteArray("0.30000000000000004") << "0.30000000000000004";
    QTest::newRow("exponent") << QByteArray("1E2") << "100";
    QTest::newRow("largest unsigned") << QByteArray("18446744073709551615") << "18446744073709551615";
    // From 10^15 on, a double would drop digits: the number is read from its own text.
    QTest::newRow("beyond 64 bits") << QByteArray("1234567890123456789012345") << "1234567890123456789012345";
    // Doubles of this size lie 64 apart, and 400000000000004000 is no multiple of 64: the nearest
    // ones are 32 away on either side. The number survives only if its text is kept.
    QTest::newRow("10^15 and more, as written") << QByteArray("400000000000004000.0") << "400000000000004000";
    QTest::newRow("10^15 and more, with cents") << QByteArray("400000000000004000.25") << "400000000000004000.25";
    // Above 2^53 = 9007199254740992 doubles are 2 apart, so neither the final 3 nor the half would
    // survive in one.
    QTest::newRow("10^15 and more, negative") << QByteArray("-9007199254740993.5") << "-9007199254740993.5";
    QTest::newRow("10^15 and more, exponent") << QByteArray("4.00000000000004e17") << "400000000000004000";
    // Near 10^15 the step between doubles is 0.125, so the added 0.01 would vanish.
    QTest::newRow("just 10^15") << QByteArray("1000000000000000.01") << "1000000000000000.01";
    // The nearest double is 999999999999999.875, but its shortest text is still 999999999999999.9,
    // so below the limit the way through a double loses nothing here.
    QTest::newRow("just below 10^15") << QByteArray("999999999999999.9") << "999999999999999.9";
    // A number inside quotes is accepted as well, with the blanks around it ignored.
    QTest::newRow("text") << QByteArray(R"(" 12.50 ")") << "12.5";
    QTest::newRow("text of an exponent") << QByteArray(R"("1e-7")") << "0.0000001";
    QTest::newRow("text of no number") << QByteArray(R"("n/a")") << QString();
    // A boolean is no amount; it is not taken as 1.
    QTest::newRow("true") << QByteArray("true") << QString();
    QTest::newRow("null") << QByteArray("null") << QString();
    QTest::newRow("list") << QByteArray("[1]") << QString();
}

void TestMoney::readsTheAnswersNumbers()
{
    QFETCH(QByteArray, value);
    QFETCH(QString, exact);
    const std::optional<JsonDocument> document = JsonDocument::parse("{\"v\":" + value + "}");
    QVERIFY(document);
    // This reader takes both a JSON number and a number written as a text; anything else gives no
    // amount instead of 0.
    const std::optional<Money> money = JsonRead::moneyOfTextForm(document->root()["v"]);
    QCOMPARE(money.has_value(), !exact.isNull());
    if (money)
        QCOMPARE(money->exactText(), exact);
}

void TestMoney::recordsTakeMoneyAsTheirRulesSay()
{
    // A cart line: "price" must be a JSON number, "shipping_cost" may be its text, and
    // "shipping_cost_saved" is dropped unless it is a number.
    const auto line = [](const char *members) {
        // Builds a line that lacks just the members under test. The result is empty when the
        // record as a whole is refused.
        return readRecord<CartModel>(Json::parse(std::string(R"({"product_id":1,"seller_id":2,"quantity":3,"discount":0,"tax":0,)")
                                                 + members + "}"),
                                      nullptr);
    };
    // The same kind of value, a number in quotes, meets two rules in one record: "2.675" is taken
    // as the shipping cost, while "5" is dropped as the saved cost without harming the rest.
    const std::optional<CartModel> read =
        line(R"("price":19.99,"shipping_cost":"2.675","free_delivery_order_amount":{"status":1,"shipping_cost_saved":"5"})");
    QVERIFY(read);
    QCOMPARE(read->price, 19.99_money);
    QCOMPARE(read->shipping_cost, std::optional<Money>(2.675_money));
    QVERIFY(read->free_delivery_order_amount);
    QCOMPARE(read->free_delivery_order_amount->shipping_cost_saved, std::nullopt);
    // The price is required, so a wrong type refuses the whole line. The unusable shipping cost
    // below leaves the line intact and just yields no amount.
    QVERIFY(!line(R"("price":"19.99")"));
    QVERIFY(!line(R"("price":null)"));
    QCOMPARE(line(R"("price":1,"shipping_cost":"free")")->shipping_cost, std::nullopt);

    // Written back as JSON numbers.
    QCOMPARE(Json(19.99_money).dump(), "19.99");
    // A whole amount is written with ".0", so it stays recognisable as a decimal number in the
    // JSON.
    QCOMPARE(Json(7_money).dump(), "7.0");
    QCOMPARE(Json(-0.5_money).dump(), "-0.5");
}

void TestMoney::bigNumbersKeepTheirDigitsAmongOthers()
{
    // Digits in texts and keys, escaped quotes, integers and small decimals around the
    // big ones: each number keeps its own text.
    const std::optional<JsonDocument> document = JsonDocument::parse(std::string_view(
        R"({"12.5e20":"77777777777777777.7","q":"a \"1234567890123456.5\" b","list":[1,2.5,-3e2,)"
        R"(1234567890123456.78,{"n":null,"t":true}],"price":400000000000004000.25,"tax":0.5,)"
        R"("huge":12345678901234567890123456789,"small":19.99})"));
    // The key "12.5e20" and the digits between escaped quotes look like numbers but are not. A
    // reader that took them for numbers would hand the later big numbers the wrong text.
    QVERIFY(document);
    const JsonValue root = document->root();
    // Turns a missing amount into the word "none", so a failed comparison shows it clearly instead
    // of dereferencing an empty optional.
    const auto exact = [](const JsonValue &value) {
        const std::optional<Money> money = Money::fromJson(value);
        return money ? money->exactText() : QStringLiteral("none");
    };
    QCOMPARE(exact(root["list"].at(1)), QStringLiteral("2.5"));
    QCOMPARE(exact(root["list"].at(2)), QStringLiteral("-300"));
    // Has 18 significant digits, more than a double carries, and stands between small numbers that
    // need no such care.
    QCOMPARE(exact(root["list"].at(3)), QStringLiteral("1234567890123456.78"));
    QCOMPARE(exact(root["price"]), QStringLiteral("400000000000004000.25"));
    QCOMPARE(exact(root["tax"]), QStringLiteral("0.5"));
    // A whole number of 29 digits, beyond both 64-bit integers and the exact range of doubles.
    QCOMPARE(exact(root["huge"]), QStringLiteral("12345678901234567890123456789"));
    QCOMPARE(exact(root["small"]), QStringLiteral("19.99"));
    // A text stays a text.
    QCOMPARE(exact(root["12.5e20"]), QStringLiteral("77777777777777777.7"));

    // And so through a record's reader.
    const std::optional<JsonDocument> answer = JsonDocument::parse(std::string_view(
        R"({"product_id":1,"seller_id":2,"quantity":3,"price":400000000000004000.25,"discount":0,"tax":0})"));
    QVERIFY(answer);
    // The digits must also survive the record reader: 400000000000004000.25 keeps its cents in the
    // price member.
    const std::optional<CartModel> line = readRecord<CartModel>(answer->root(), nullptr);
    QVERIFY(line);
    QCOMPARE(line->price.exactText(), QStringLiteral("400000000000004000.25"));
}

void TestMoney::arithmeticIsExact_data()
{
    QTest::addColumn<QString>("a");
    // "%" takes b percent of a, while "less %" runs the converter's discount; the three signs "+",
    // "-" and "*" use the operators. Any other text is calculated as a division.
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("exact");

    QTest::newRow("0.1 + 0.2") << "0.1" << "+" << "0.2" << "0.3";
    QTest::newRow("sum to a whole") << "0.75" << "+" << "0.25" << "1";
    QTest::newRow("difference below 0") << "10" << "-" << "15" << "-5";
    QTest::newRow("difference of negatives") << "-2.5" << "-" << "-7.25" << "4.75";
    // 10 % of 19.99 is 1.999, and 19.99 - 1.999 = 17.991. Nothing is rounded on the way, so the
    // third decimal stays.
    QTest::newRow("19.99 less 10 %") << "19.99" << "less %" << "10" << "17.991";
    QTest::newRow("10 less 33 %") << "10" << "less %" << "33" << "6.7";
    // 0.5 % of 0.01 is 0.01 * 0.5 / 100 = 0.00005: a percentage may create new decimals but never
    // rounds them off here.
    QTest::newRow("share of a share") << "0.01" << "%" << "0.5" << "0.00005";
    // The product has 19 significant digits, two more than a double can be relied on to keep.
    QTest::newRow("times a rate") << "12345678901234.56" << "*" << "1310.5" << "16179012200067890.88";
    QTest::newRow("tiny times a rate") << "0.0000001" << "*" << "1310.5" << "0.00013105";
    QTest::newRow("times a negative") << "-0.335" << "*" << "3" << "-1.005";
    QTest::newRow("times 0") << "-12.5" << "*" << "0" << "0";
    // Division is the one operation here that has to round, since 10 / 3 has no end; the caller
    // says to how many decimals.
    QTest::newRow("divided, rounded to 2") << "10" << "/" << "3" << "3.33";
    QTest::newRow("divided, rounded up") << "20" << "/" << "3" << "6.67";
    QTest::newRow("divided, negative") << "-20" << "/" << "3" << "-6.67";
    QTest::newRow("divided by a decimal") << "13105" << "/" << "1310.5" << "10";
    // 0.125 lies exactly halfway between 0.12 and 0.13 and goes away from zero.
    QTest::newRow("divided, half") << "0.125" << "/" << "1" << "0.13";
}

void TestMoney::arithmeticIsExact()
{
    QFETCH(QString, a);
    QFETCH(QString, operation);
    QFETCH(QString, b);
    QFETCH(QString, exact);
    // Dereferenced without a check, so both operand columns of a row must be filled.
    const Money x = *amountOf(a);
    const Money y = *amountOf(b);
    Money result;
    if (operation == QLatin1String("+"))
        result = x + y;
    else if (operation == QLatin1String("-"))
        result = x - y;
    else if (operation == QLatin1String("*"))
        result = x * y;
    else if (operation == QLatin1String("%"))
        result = x.percent(y);
    else if (operation == QLatin1String("less %"))
        result = PriceConverter::convertWithDiscount(x, y, QStringLiteral("percent"));
    else
        result = *x.dividedBy(y, 2);
    // The text shows that the result is in its one fixed form; the second comparison shows that it
    // equals the same amount read from text, whichever way it was calculated.
    QCOMPARE(result.exactText(), exact);
    QCOMPARE(result, *Money::fromText(exact));
}

void TestMoney::ordersByValue()
{
    // With doubles this would be false, as 0.1 + 0.2 gives 0.30000000000000004.
    QVERIFY(0.1_money + 0.2_money == 0.3_money);
    QVERIFY(2.50_money == 2.5_money);
    QVERIFY(-1_money < 0_money);
    // No tolerance is applied: the smallest difference decides the order.
    QVERIFY(0_money < 0.0000001_money);
    // Compared by value and not by characters, where "9.99" would come after "10".
    QVERIFY(9.99_money < 10_money);
    QVERIFY(-10_money < -9.99_money);
    QVERIFY(12345678901234.56_money > 999.999_money);
    QVERIFY(Money() == 0);
    QCOMPARE((-0.001_money).sign(), -1);
    QCOMPARE((0.5_money - 0.5_money).sign(), 0);
    QVERIFY(!(0.5_money - 0.5_money).isNegative()); // no negative zero
    // Dividing by zero gives no amount instead of an exception or an infinity, so a caller has to
    // check before using the result.
    QCOMPARE((1.5_money).dividedBy(0, 2), std::nullopt);

    // Two entries are equal, one read and one summed. Sorting needs a consistent order for them,
    // and both must then show as "0.3".
    std::vector<Money> amounts{10_money, -2.5_money, 0.3_money, 0.1_money + 0.2_money, 1310.5_money, -10_money};
    std::sort(amounts.begin(), amounts.end());
    QStringList texts;
    for (const Money &amount : amounts)
        texts << amount.exactText();
    QCOMPARE(texts, QStringList({"-10", "-2.5", "0.3", "0.3", "10", "1310.5"}));
}

void TestMoney::roundsHalfAwayFromZero_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("decimals");
    // Unlike exactText(), the fixed text keeps the zeros that fill up the places: 12 with 2
    // decimals is "12.00".
    QTest::addColumn<QString>("fixed"); // PriceConverter::fixedText

    QTest::newRow("1.005") << "1.005" << 2 << "1.01";
    QTest::newRow("2.675") << "2.675" << 2 << "2.68";
    QTest::newRow("1.345") << "1.345" << 2 << "1.35";
    // Away from zero means the larger size on both sides: 1.005 becomes 1.01 and -1.005 becomes
    // -1.01. Rounding halves upwards would give -1.00 here.
    QTest::newRow("-1.005") << "-1.005" << 2 << "-1.01";
    QTest::newRow("0.1 + 0.2") << "0.1+0.2" << 2 << "0.30";
    QTest::newRow("0.335 x 3") << "1.005" << 2 << "1.01";
    // The carry runs through both nines into the whole part: 9.995 becomes 10.00.
    QTest::newRow("carry into the whole") << "9.995" << 2 << "10.00";
    QTest::newRow("carry into a new digit") << "999.95" << 1 << "1000.0";
    QTest::newRow("0 decimals up") << "1234.5" << 0 << "1235";
    QTest::newRow("0 decimals, negative half") << "-2.5" << 0 << "-3";
    // The text is rounded once. 2.49999 must not first become 2.5 and then 3.
    QTest::newRow("0 decimals down") << "2.49999" << 0 << "2";
    QTest::newRow("1 decimal") << "1.25" << 1 << "1.3";
    QTest::newRow("3 decimals") << "1.0005" << 3 << "1.001";
    QTest::newRow("3 decimals of a whole") << "12" << 3 << "12.000";
    QTest::newRow("places kept") << "12" << 2 << "12.00";
    // The result is 0, and a shown "-0.00" would suggest an amount below zero.
    QTest::newRow("negative rounding to 0 loses its sign") << "-0.004" << 2 << "0.00";
    QTest::newRow("tiny to 1 decimal") << "0.0000001" << 1 << "0.0";
    QTest::newRow("tiny half") << "0.0005" << 3 << "0.001";
    QTest::newRow("huge") << "12345678901234.565" << 2 << "12345678901234.57";
    QTest::newRow("already shorter") << "7.5" << 3 << "7.500";
    // Outside 0 to maxDecimals no rounding takes place and the exact text is returned, without
    // filling zeros. The next row shows the same for -1.
    QTest::newRow("decimals beyond the setting's range: exact") << "1234.5" << 25 << "1234.5";
    QTest::newRow("negative decimals: exact") << "1234.5" << -1 << "1234.5";
}

void TestMoney::roundsHalfAwayFromZero()
{
    QFETCH(QString, value);
    QFETCH(int, decimals);
    QFETCH(QString, fixed);
    const Money amount = *amountOf(value);
    QCOMPARE(PriceConverter::fixedText(amount, decimals), fixed);
    // roundToDecimals() is compared by value, so "12.00" and 12 count as equal. Decimals outside
    // the range are left out because this test defines just the shown text for them.
    if (decimals >= 0 && decimals <= PriceConverter::maxDecimals)
        QCOMPARE(PriceConverter::roundToDecimals(amount, decimals), *Money::fromText(fixed));
}

void TestMoney::roundsDoublesByTheirShortestText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("rounded");

    // The binary values lie below these halves; their shortest texts do not.
    QTest::newRow("1.005") << 1.005 << 2 << "1.01";
    // The double nearest to 2.675 is about 2.67499999999999982, which would round down to 2.67.
    // Its shortest text is "2.675", and that rounds up to 2.68.
    QTest::newRow("2.675") << 2.675 << 2 << "2.68";
    QTest::newRow("1.345") << 1.345 << 2 << "1.35";
    QTest::newRow("-1.005") << -1.005 << 2 << "-1.01";
    // The sum is 0.30000000000000004 and rounds to 0.30; exactText() then drops the last zero.
    QTest::newRow("0.1 + 0.2") << 0.1 + 0.2 << 2 << "0.3";
    QTest::newRow("0.335 x 3") << 0.335 * 3 << 2 << "1.01";
}

void TestMoney::roundsDoublesByTheirShortestText()
{
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(QString, rounded);
    QCOMPARE(PriceConverter::roundToDecimals(value, decimals).exactText(), rounded);
}

// A double's amount is the decimal of its shortest text, whatever way it is found:
// prices of every number of places, their sums, and doubles of any bits.
void TestMoney::doublesAreTheirShortestText()
{
    // std::to_chars without a format writes the shortest text that reads back as the same double.
    // It adds no closing zero byte, so the length comes from the returned pointer. A text that
    // Money refuses counts as 0, and fromDouble() has to agree.
    const auto shortestText = [](double value) {
        char buffer[64];
        const std::to_chars_result written = std::to_chars(buffer, buffer + sizeof buffer, value);
        return Money::fromText(std::string_view(buffer, size_t(written.ptr - buffer))).value_or(Money());
    };
    // Picked edges: both zeros, the smallest and the largest finite double, and values just around
    // 10^15, where the JSON reader changes its way.
    std::vector<double> values{0.0, -0.0, 0.1, 0.1 + 0.2, 89.99, -89.99, 1.005, 2.675, 1e-9, 5e-324, 1e15, 1e15 - 0.5,
                               999999999999999.0, 99999999.99999999, 123456.78901234, 1e22, 1.7976931348623157e308,
                               0.000123, 4503599627370497.0};
    // The fixed seed gives the same values on each run, so a reported mismatch can be reproduced.
    QRandomGenerator random(20250301);
    for (int i = 0; i < 20000; ++i) {
        const int places = int(random.bounded(10));
        // Up to 2^50 divided by 10^0 to 10^11 spreads the values over many sizes; the next line
        // rounds each to 0 to 9 places so that it looks like a price.
        const double whole = double(random.bounded(quint64(1) << 50)) / std::pow(10.0, int(random.bounded(12)));
        const double price = std::round(whole * std::pow(10.0, places)) / std::pow(10.0, places);
        values.push_back(price);
        values.push_back(-price);
        // A product and a sum often end in long binary remainders, unlike the rounded price
        // itself.
        values.push_back(price * 1.15);
        values.push_back(price + 0.1);
        // Any 64 bits, copied with memcpy, which is the defined way to view them as a double; this
        // reaches sizes that no price has.
        quint64 bits = random.generate64();
        double any = 0;
        std::memcpy(&any, &bits, sizeof any);
        // Infinities and NaN have no amount to compare with, so they are left out.
        if (std::isfinite(any))
            values.push_back(any);
    }
    for (const double value : values) {
        const Money read = Money::fromDouble(value);
        const Money expected = shortestText(value);
        // Printed with 17 significant digits, which is enough to identify the double. The test
        // stops at the first mismatch.
        if (read != expected)
            QFAIL(qPrintable(QStringLiteral("%1: %2, not %3").arg(value, 0, 'g', 17).arg(read.exactText(), expected.exactText())));
    }
}

void TestMoney::sentAmountsAreRoundedTexts()
{
    // What goes to the backend is rounded as shown, then written exactly.
    QCOMPARE(PriceConverter::roundToDecimals(2.675_money, 2).exactText(), QStringLiteral("2.68"));
    // 33 % of 10 is 3.3, which leaves 6.7. As a JSON number it is written without the second place
    // that the display would show as 6.70.
    QCOMPARE(Json(PriceConverter::roundToDecimals(10_money - (10_money).percent(33), 2)).dump(), "6.7");
    // The half goes up to 1235, and the whole result still carries ".0" in the JSON.
    QCOMPARE(Json(PriceConverter::roundToDecimals(1234.5_money, 0)).dump(), "1235.0");
}

void TestMoney::moneyTable_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("position");
    // The rows with -1 leave the setting out of the configuration, which is not the same as asking
    // for 0 decimals.
    QTest::addColumn<int>("decimals"); // -1: absent
    QTest::addColumn<QString>("myRate");  // empty: none
    QTest::addColumn<QString>("usdRate"); // empty: no "USD" entry
    QTest::addColumn<QString>("price");   // empty: none; "a+b" is a sum
    QTest::addColumn<QString>("discount");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("shown");

    const QString multi = QStringLiteral("multi_currency");
    const QString single = QStringLiteral("single_currency");
    const QString left = QStringLiteral("left");
    // A null text. As a price or discount it means no amount, as a type no type, and as the USD
    // rate no such currency entry.
    const QString none;

    QTest::newRow("1.005") << multi << left << 2 << "1" << "1" << "1.005" << none << none << "$1.01";
    QTest::newRow("2.675") << multi << left << 2 << "1" << "1" << "2.675" << none << none << "$2.68";
    QTest::newRow("0.1 + 0.2") << multi << left << 2 << "1" << "1" << "0.1+0.2" << none << none << "$0.30";
    QTest::newRow("19.99 - 10 %, 3 decimals") << multi << left << 3 << "1" << "1" << "19.99" << "10" << "percent"
                                              << "$17.991";
    // 19.99 less 10 % is 17.991; with the two decimals of this row it is cut to 17.99, whereas the
    // row before shows all three.
    QTest::newRow("19.99 - 10 %, 2 decimals") << multi << left << 2 << "1" << "1" << "19.99" << "10" << "percent"
                                              << "$17.99";
    // Without a USD entry the multi-currency model gives neither symbol nor grouping, but the
    // discount and the decimals still apply.
    QTest::newRow("19.99 - 10 %, plain") << multi << left << 2 << "1" << none << "19.99" << "10" << "percent"
                                         << "17.99";
    // "percentage" and "percent" mean the same discount: 10 less 3.3 is 6.7, filled to 6.70.
    QTest::newRow("10 - 33 %") << multi << left << 2 << "1" << "1" << "10" << "33" << "percentage" << "$6.70";
    QTest::newRow("10 - 33 %, plain") << multi << left << 2 << "1" << none << "10" << "33" << "percent" << "6.70";
    QTest::newRow("10 - 33 %, plain, absent decimals") << multi << left << -1 << "1" << none << "10" << "33"
                                                       << "percent" << "6.7";
    // A fixed discount may exceed the price: 10 - 15 = -5 is shown as it is and not held at 0. The
    // minus stands before the symbol.
    QTest::newRow("-5") << multi << left << 2 << "1" << "1" << "10" << "15" << "amount" << "-$5.00";
    // With the symbol on the right the minus still leads the number.
    QTest::newRow("-5, symbol right") << multi << "right" << 2 << "1" << "1" << "-5" << none << none << "-5.00$";
    QTest::newRow("-5, plain") << multi << left << 2 << "1" << none << "-5" << none << none << "-5.00";
    QTest::newRow("negative grouped") << multi << left << 2 << "1" << "1" << "-1234.5" << none << none << "-$1,234.50";
    QTest::newRow("negative that rounds to 0") << multi << left << 2 << "1" << "1" << "-0.004" << none << none << "$0.00";
    QTest::newRow("huge") << multi << left << 2 << "1" << "1" << "12345678901234.56" << none << none
                          << "$12,345,678,901,234.56";
    // The amount is multiplied by 1310.5 before it is formatted, and all 17 digits of the whole
    // part must be right.
    QTest::newRow("huge at a rate of 1310.5") << multi << left << 2 << "1310.5" << "1" << "12345678901234.56" << none
                                              << none << "$16,179,012,200,067,890.88";
    QTest::newRow("huge, plain") << multi << left << 2 << "1310.5" << none << "12345678901234.56" << none << none
                                 << "12345678901234.56";
    QTest::newRow("tiny") << multi << left << 3 << "1" << "1" << "0.0000001" << none << none << "$0.000";
    // 0.0000001 * 1310.5 = 0.00013105, which is still below half of the third decimal.
    QTest::newRow("tiny at 1310.5") << multi << left << 3 << "1310.5" << "1" << "0.0000001" << none << none
                                    << "$0.000";
    QTest::newRow("tiny that rounds up") << multi << left << 3 << "1" << "1" << "0.0005" << none << none << "$0.001";
    QTest::newRow("1310.5, absent decimals") << multi << left << -1 << "1310.5" << "1" << "10" << none << none
                                             << "$13,105.0";
    // The chosen rate is taken relative to the USD rate: 10 * 1310.5 / 3 = 4368.333..., shown as
    // 4,368.33.
    QTest::newRow("1310.5 over a USD rate of 3") << multi << left << 2 << "1310.5" << "3" << "10" << none << none
                                                 << "$4,368.33";
    // 1 * 2 / 3 = 0.666... and is rounded once at the end, which gives 1 with no decimals.
    QTest::newRow("rate over USD rounds once") << multi << left << 0 << "2" << "3" << "1" << none << none << "$1";
    QTest::newRow("0 decimals") << multi << left << 0 << "1" << "1" << "1234.5" << none << none << "$1,235";
    QTest::newRow("0 decimals, negative half") << multi << left << 0 << "1" << "1" << "-2.5" << none << none << "-$3";
    QTest::newRow("1 decimal when absent") << multi << left << -1 << "1" << "1" << "1.25" << none << none << "$1.3";
    QTest::newRow("3 decimals") << multi << left << 3 << "1" << "1" << "1234.5" << none << none << "$1,234.500";
    // The examples the shop's price rules give.
    QTest::newRow("rate 2 over USD 1") << multi << left << 2 << "2" << "1" << "10" << none << none << "$20.00";
    QTest::newRow("no USD entry: plain") << multi << left << -1 << "2" << none << "12.5" << none << none << "12.5";
    // The single-currency model ignores the rate: 12.5 stays 12.50 although 1310.5 is set, and the
    // symbol appears without a USD entry.
    QTest::newRow("single currency needs no USD") << single << left << 2 << "1310.5" << none << "12.5" << none << none
                                                  << "$12.50";
    QTest::newRow("grouping") << multi << left << 2 << "1" << "1" << "1234567.891" << none << none << "$1,234,567.89";
    QTest::newRow("symbol right") << multi << "right" << -1 << "1" << "1" << "1234.5" << none << none << "1,234.5$";
    QTest::newRow("percentage 10 of 200") << multi << left << -1 << "1" << "1" << "200" << "10" << "percentage"
                                          << "$180.0";
    // The type is compared with its exact spelling. "Percent" with a capital is neither a
    // percentage nor a fixed discount, so the price stays 200.
    QTest::newRow("other type: 200") << multi << left << -1 << "1" << "1" << "200" << "10" << "Percent" << "$200.0";
    // No price gives an empty text and not a formatted zero.
    QTest::newRow("no price") << multi << left << 2 << "1" << "1" << "" << none << none << "";
}

void TestMoney::moneyTable()
{
    QFETCH(QString, model);
    QFETCH(QString, position);
    QFETCH(int, decimals);
    QFETCH(QString, myRate);
    QFETCH(QString, usdRate);
    QFETCH(QString, price);
    QFETCH(QString, discount);
    QFETCH(QString, type);
    QFETCH(QString, shown);
    PriceSettings shop(model, position, decimals, myRate, usdRate);
    // The converter's text is fixed to left-to-right, so the expected text passes through the same
    // function and the table can list the bare characters.
    QCOMPARE(PriceConverter::convertPrice(&shop.splash, amountOf(price), amountOf(discount), textOrNone(type)),
             TextDirection::leftToRight(shown));
}

void TestMoney::percentageBadge_data()
{
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("badge");

    QTest::newRow("percent, 2 decimals") << 2 << "percent" << "15" << "-15.00 %";
    // 12.345 is exactly half and goes away from zero, to 12.35. The minus is put in by the badge;
    // the row's value is positive.
    QTest::newRow("percent, rounded") << 2 << "percent" << "12.345" << "-12.35 %";
    QTest::newRow("percentage, absent decimals") << -1 << "percentage" << "33" << "-33.0 %";
    QTest::newRow("percentage, 0 decimals") << 0 << "percentage" << "12.5" << "-13 %";
    // A percentage has no thousands comma, unlike the money badge of 1500.005 below.
    QTest::newRow("percent, not grouped") << 3 << "percent" << "1500" << "-1500.000 %";
    // A type that is no percentage is formatted as money, with the symbol after the minus.
    QTest::newRow("amount is money") << 2 << "amount" << "15" << "-$15.00";
    // Grouping and rounding both apply: 1500.005 becomes 1,500.01.
    QTest::newRow("flat is money, grouped") << 2 << "flat" << "1500.005" << "-$1,500.01";
}

void TestMoney::percentageBadge()
{
    QFETCH(int, decimals);
    QFETCH(QString, type);
    QFETCH(QString, value);
    QFETCH(QString, badge);
    // Both rates are 1, so the money rows show the given value and no conversion hides a mistake
    // in the format.
    PriceSettings shop(QStringLiteral("multi_currency"), QStringLiteral("left"), decimals, QStringLiteral("1"), QStringLiteral("1"));
    QCOMPARE(PriceConverter::percentageCalculation(&shop.splash, *amountOf(value), type), TextDirection::leftToRight(badge));
}

QORVEL_TEST_MAIN(TestMoney)
#include "tst_money.moc"
