/*
 * Checks how the shop's prices are worked out and written: conversion between currencies,
 * discounts, grouping of digits, price ranges over variations, and the effective price used for
 * sorting. Most tests are tables whose rows hold plain doubles and strings; small helpers turn
 * these into optional amounts, products and a shop configuration, with NaN and the null string
 * standing for a missing value. Expected amounts are compared exactly, and expected price texts
 * are wrapped as one left-to-right piece. The tests share no state, so they can run in any order.
 */
#include "money_testing.h"

#include "core/config/shop_configuration.h"
#include "common/models/product_pricing.h"
#include "helper/json_full.h"
#include "helper/number_text.h"
#include "core/money/price_converter.h"
#include "features/product_details/utils/product_helper.h"
#include "helper/text_direction.h"
#include "recording_navigation.h"
#include "test_env.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Marks a missing number in the tables, where 0 and negative values are real inputs. NaN is not
// equal to anything, itself included, so test for it with std::isnan and not with ==.
constexpr double kAbsent = std::numeric_limits<double>::quiet_NaN();

// The table's numbers are the shop's decimal texts (1234567.891, 0.12345): an amount
// reads back as the text the double was written from.
std::optional<Money> money(double v)
{
    // Gives an empty optional for NaN only. Tests that write *money(x) rely on x being a real
    // number in each of their rows.
    return std::isnan(v) ? std::nullopt : std::optional<Money>(Money::fromDouble(v));
}

std::optional<QString> given(const QString &s)
{
    // Null and empty differ here: QString(), the tables' "none", becomes a missing value, while ""
    // would be passed on as a given, empty text.
    return s.isNull() ? std::nullopt : std::optional<QString>(s);
}


// A catalogue product with a price, its own discount and, when clearanceAmount is not
// NaN or clearanceType is set, a clearance sale.
Product priced(double unitPrice, double discount, const QString &discountType, double clearanceAmount = kAbsent,
               const QString &clearanceType = QString(), std::optional<qint64> id = std::nullopt)
{
    Product product;
    product.id = id;
    product.unit_price = money(unitPrice);
    product.discount = money(discount);
    product.discount_type = given(discountType);
    // One of the two is enough to create the sale, so a sale that lacks its amount or its type can
    // be built as well. With neither, the product has no sale at all, which is not the same as a
    // sale of 0.
    if (!std::isnan(clearanceAmount) || !clearanceType.isNull()) {
        ClearanceSale sale;
        sale.discount_amount = money(clearanceAmount);
        sale.discount_type = given(clearanceType);
        product.clearance_sale = sale;
    }
    return product;
}

// A NaN rate leaves the exchange rate missing, while 0 stays a real rate; the conversion has to
// cope with both.
CurrencyList currency(qint64 id, const QString &code, const QString &symbol, double rate)
{
    CurrencyList c;
    c.id = id;
    c.code = code;
    c.symbol = symbol;
    c.exchange_rate = money(rate);
    return c;
}

// A configuration holder as the splash leaves it: the chosen currency and, when the
// shop has one, the "USD" entry. usdRate NaN: no "USD" entry at all.
struct Holder
{
    ShopConfiguration splash;

    // The parameters follow the columns of convertPrice_data(). A null text or missing number
    // leaves its setting unset; the symbol is "$" unless given.
    Holder(const QString &currencyModel, const QString &symbolPosition, std::optional<qint64> decimals,
           double myRate, double usdRate, const QString &symbol = QStringLiteral("$"))
    {
        ConfigModel config;
        config.currency_model = given(currencyModel);
        config.currency_symbol_position = given(symbolPosition);
        // Without a number the setting keeps what a new ConfigModel holds, as for a shop that
        // never set its decimals.
        if (decimals)
            config.decimal_point_settings = *decimals;
        config.currency_list = std::vector<CurrencyList>{};
        // NaN leaves the entry out entirely, whereas 0 adds a "USD" entry with the rate 0. The two
        // cases have rows of their own.
        if (!std::isnan(usdRate)) {
            config.currency_list->push_back(currency(1, QStringLiteral("USD"), QStringLiteral("US$"), usdRate));
            splash.usdCurrency = config.currency_list->back();
        }
        // The chosen currency is never the "USD" entry, even when both rates are equal. Its symbol
        // differs from "US$", so a text with the wrong symbol would be noticed.
        config.currency_list->push_back(currency(2, QStringLiteral("XXX"), symbol, myRate));
        splash.myCurrency = config.currency_list->back();
        splash.configModel = config;
    }
};

} // namespace

// Lets a Product travel through the test tables; addColumn and QFETCH need the type to be known to
// Qt's meta-type system.
Q_DECLARE_METATYPE(Product)

class TestPrices : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test pairs each slot with the one of the same name ending in _data and runs it once per
    // row, so the two names must change together.
    void convertPrice_data();
    void convertPrice();
    void convertPriceWithoutChosenCurrency();
    void convertPriceWithoutConfigurationHolder();
    void convertWithDiscount_data();
    void convertWithDiscount();
    void percentageCalculation_data();
    void percentageCalculation();
    void groupThousands_data();
    void groupThousands();
    void plainNumber_data();
    void plainNumber();
    void priceRange_data();
    void priceRange();
    void priceRangeWithoutProduct();
    void effectivePrice_data();
    void effectivePrice();
    void compareByEffectivePrice_data();
    void compareByEffectivePrice();
    void sortsByEffectivePrice();
};

void TestPrices::convertPrice_data()
{
    QTest::addColumn<QString>("currencyModel");
    QTest::addColumn<QString>("symbolPosition");
    QTest::addColumn<int>("decimals"); // -1: absent
    QTest::addColumn<double>("myRate");
    QTest::addColumn<double>("usdRate"); // NaN: no "USD" entry
    QTest::addColumn<double>("price");
    QTest::addColumn<double>("discount");
    QTest::addColumn<QString>("discountType");
    QTest::addColumn<QString>("expected");

    const QString none;
    // Amount times chosen rate over USD rate: 10 x 2 / 1 = 20.
    QTest::newRow("rate 2 over USD 1") << "multi_currency" << "left" << 2 << 2.0 << 1.0 << 10.0 << kAbsent << none
                                       << "$20.00";
    // 10 x 1310 / 2 = 6550. Leaving out the division would show 13,100.00.
    QTest::newRow("divided by the USD rate") << "multi_currency" << "left" << 2 << 1310.0 << 2.0 << 10.0 << kAbsent
                                             << none << "$6,550.00";
    // The rate of 1310 and the missing "USD" entry do not matter in this mode; 12.5 keeps its
    // value and still gets the symbol.
    QTest::newRow("single currency ignores rates") << "single_currency" << "left" << 1 << 1310.0 << kAbsent << 12.5
                                                   << kAbsent << none << "$12.5";
    // When the amount cannot be converted, the unconverted number is shown without a symbol, so
    // nobody takes it for an amount in the chosen currency. It still gets the two decimals.
    QTest::newRow("no USD entry falls back to plain") << "multi_currency" << "left" << 2 << 2.0 << kAbsent << 12.5
                                                      << kAbsent << none << "12.50";
    QTest::newRow("whole number plain keeps its places") << "multi_currency" << "left" << 2 << 2.0 << kAbsent << 12.0
                                                         << kAbsent << none << "12.00";
    QTest::newRow("missing chosen rate falls back") << "multi_currency" << "left" << 2 << kAbsent << 1.0 << 12.5
                                                    << kAbsent << none << "12.50";
    // A rate of 0 cannot be divided by and is treated like a missing entry.
    QTest::newRow("zero USD rate falls back") << "multi_currency" << "left" << 2 << 2.0 << 0.0 << 12.5 << kAbsent
                                              << none << "12.50";
    // A half is rounded up: 1234.5 gives 1,235, where rounding to the even neighbour would give
    // 1,234.
    QTest::newRow("decimals 0 rounds") << "multi_currency" << "left" << 0 << 1.0 << 1.0 << 1234.5 << kAbsent << none
                                       << "$1,235";
    QTest::newRow("decimals absent gives one") << "multi_currency" << "left" << -1 << 1.0 << 1.0 << 1234.5 << kAbsent
                                               << none << "$1,234.5";
    // 25 places cannot be used, so the whole formatting falls back: no symbol, no grouping, and
    // only the digits the number needs.
    QTest::newRow("decimals out of range falls back") << "multi_currency" << "left" << 25 << 1.0 << 1.0 << 1234.5
                                                      << kAbsent << none << "1234.5";
    QTest::newRow("symbol right") << "multi_currency" << "right" << 1 << 1.0 << 1.0 << 1234.5 << kAbsent << none
                                  << "1,234.5$";
    // Rounding and grouping together: 1234567.891 is cut to .89 and the whole part gets two
    // commas.
    QTest::newRow("millions grouped") << "multi_currency" << "left" << 2 << 1.0 << 1.0 << 1234567.891 << kAbsent
                                      << none << "$1,234,567.89";
    // Commas belong to the whole part only; 0.12345 must not become 0.12,345.
    QTest::newRow("fraction never grouped") << "multi_currency" << "left" << 5 << 1.0 << 1.0 << 0.12345 << kAbsent
                                            << none << "$0.12345";
    QTest::newRow("long fraction of a big amount") << "multi_currency" << "left" << 6 << 1.0 << 1.0 << 1234.5
                                                   << kAbsent << none << "$1,234.500000";
    // 10 - 15 = -5 is shown as it is, with the minus before the symbol. Only
    // ProductPricing::effectivePrice() stops at 0.
    QTest::newRow("discount larger than price") << "multi_currency" << "left" << 1 << 1.0 << 1.0 << 10.0 << 15.0
                                                << "amount" << "-$5.0";
    QTest::newRow("negative amount grouped") << "multi_currency" << "left" << 2 << 1.0 << 1.0 << -1234.5 << kAbsent
                                             << none << "-$1,234.50";
    // 10 percent of 200 is 20, which leaves 180.
    QTest::newRow("percentage discount") << "multi_currency" << "left" << 1 << 1.0 << 1.0 << 200.0 << 10.0
                                         << "percentage" << "$180.0";
    // Amount and type count only together; with either one missing, here and in the next row, the
    // full price is shown.
    QTest::newRow("discount without type ignored") << "multi_currency" << "left" << 1 << 1.0 << 1.0 << 200.0 << 10.0
                                                   << none << "$200.0";
    QTest::newRow("type without discount ignored") << "multi_currency" << "left" << 1 << 1.0 << 1.0 << 200.0
                                                   << kAbsent << "flat" << "$200.0";
    // The discount comes off before the fallback is chosen: 200 - 50 = 150, shown plain because
    // there is no "USD" entry.
    QTest::newRow("fallback shows discounted price") << "multi_currency" << "left" << 2 << 2.0 << kAbsent << 200.0
                                                     << 50.0 << "flat" << "150.00";
}

void TestPrices::convertPrice()
{
    QFETCH(QString, currencyModel);
    QFETCH(QString, symbolPosition);
    QFETCH(int, decimals);
    QFETCH(double, myRate);
    QFETCH(double, usdRate);
    QFETCH(double, price);
    QFETCH(double, discount);
    QFETCH(QString, discountType);
    QFETCH(QString, expected);

    // Any negative number in the decimals column means "not set"; 0 is a real setting and gives
    // whole amounts.
    Holder holder(currencyModel, symbolPosition, decimals < 0 ? std::nullopt : std::optional<qint64>(decimals), myRate,
                  usdRate);
    // One left-to-right piece, whatever the page (see tst_amount_direction).
    QCOMPARE(PriceConverter::convertPrice(&holder.splash, money(price), money(discount), given(discountType)),
             TextDirection::leftToRight(expected));
}

void TestPrices::convertPriceWithoutChosenCurrency()
{
    // In either mode, no chosen currency means no symbol to show: the plain number.
    for (const QString &model : {QStringLiteral("single_currency"), QStringLiteral("multi_currency")}) {
        Holder holder(model, QStringLiteral("left"), 2, 1.0, 1.0);
        // The currency is taken out after the holder is built, so rates and settings are all still
        // there and only the choice is missing.
        holder.splash.myCurrency.reset();
        QCOMPARE(PriceConverter::convertPrice(&holder.splash, 12.5_money), TextDirection::leftToRight(QStringLiteral("12.50")));
    }
    Holder holder(QStringLiteral("multi_currency"), QStringLiteral("left"), 2, 1.0, 1.0);
    // A missing price gives an empty text, without even the direction marks, and not a price of 0.
    QCOMPARE(PriceConverter::convertPrice(&holder.splash, std::nullopt), QString());
}

void TestPrices::convertPriceWithoutConfigurationHolder()
{
    // Before the registry is filled there is no holder to read: plain numbers, with the
    // one decimal of a shop that sets none.
    QCOMPARE(PriceConverter::convertPrice(12_money), TextDirection::leftToRight(QStringLiteral("12.0")));
    // A null holder is accepted. 7.25 with one decimal becomes 7.3, since the half is rounded up.
    QCOMPARE(PriceConverter::convertPrice(nullptr, 7.25_money), TextDirection::leftToRight(QStringLiteral("7.3")));
}

void TestPrices::convertWithDiscount_data()
{
    QTest::addColumn<double>("price");
    QTest::addColumn<double>("discount");
    QTest::addColumn<QString>("type");
    QTest::addColumn<double>("expected");

    // "amount" and "flat" mean the same, a sum taken off: 200 - 15 = 185. "percent" and
    // "percentage" are likewise two names for one rule.
    QTest::newRow("amount") << 200.0 << 15.0 << "amount" << 185.0;
    QTest::newRow("flat") << 200.0 << 15.0 << "flat" << 185.0;
    QTest::newRow("percent") << 200.0 << 10.0 << "percent" << 180.0;
    QTest::newRow("percentage") << 200.0 << 10.0 << "percentage" << 180.0;
    // The type is matched letter by letter, so "Percent" is unknown, and an unknown type leaves
    // the price as it is.
    QTest::newRow("case matters") << 200.0 << 10.0 << "Percent" << 200.0;
    QTest::newRow("unknown type") << 200.0 << 10.0 << "coupon" << 200.0;
    QTest::newRow("absent type") << 200.0 << 10.0 << QString() << 200.0;
    QTest::newRow("absent discount") << 200.0 << kAbsent << "amount" << 200.0;
    // 33 percent of 10 is 3.3, which leaves exactly 6.7.
    QTest::newRow("exact, not rounded") << 10.0 << 33.0 << "percent" << 6.7;
    // 19.99 - 1.999 = 17.991. The third decimal is kept, because rounding is left to the moment an
    // amount is written.
    QTest::newRow("exact beyond the shown places") << 19.99 << 10.0 << "percent" << 17.991;
}

void TestPrices::convertWithDiscount()
{
    QFETCH(double, price);
    QFETCH(double, discount);
    QFETCH(QString, type);
    QFETCH(double, expected);
    // The price is given in every row and may be unwrapped; discount and type can be missing and
    // go in as optionals.
    QCOMPARE(PriceConverter::convertWithDiscount(*money(price), money(discount), given(type)), *money(expected));
}

void TestPrices::percentageCalculation_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");

    // The badge text for a discount: a percentage has two decimals and a space before the sign,
    // and the minus belongs to the text.
    QTest::newRow("percent") << "percent" << 15.0 << "-15.00 %";
    QTest::newRow("percentage") << "percentage" << 12.5 << "-12.50 %";
    // A percentage is no amount of money: at the rate of 2 it stays 1500, and it gets no comma.
    QTest::newRow("percent not grouped or converted") << "percent" << 1500.0 << "-1500.00 %";
    // A sum is converted like a price: 15 x 2 / 1 = 30, with symbol and two decimals.
    QTest::newRow("amount is money") << "amount" << 15.0 << "-$30.00";
    QTest::newRow("flat is money, grouped") << "flat" << 1500.0 << "-$3,000.00";
}

void TestPrices::percentageCalculation()
{
    QFETCH(QString, type);
    QFETCH(double, value);
    QFETCH(QString, expected);
    // The rate of 2 makes conversion visible; at a rate of 1 a wrongly converted percentage would
    // look right.
    Holder holder(QStringLiteral("multi_currency"), QStringLiteral("left"), 2, 2.0, 1.0);
    QCOMPARE(PriceConverter::percentageCalculation(&holder.splash, *money(value), type), TextDirection::leftToRight(expected));
}

// The function takes a number already written as text and adds only the commas, so every digit
// must come out as it went in.
void TestPrices::groupThousands_data()
{
    QTest::addColumn<QString>("fixed");
    QTest::addColumn<QString>("expected");
    QTest::newRow("short") << "999.99" << "999.99";
    QTest::newRow("thousand") << "1000" << "1,000";
    QTest::newRow("million") << "1234567.891" << "1,234,567.891";
    // Seven digits after the point stay in one piece; the grouping counts from the point to the
    // left.
    QTest::newRow("fraction") << "0.1234567" << "0.1234567";
    // The minus is not counted as a digit; for six digits, counting it would give "-,123,456".
    QTest::newRow("negative") << "-1234567" << "-1,234,567";
}

void TestPrices::groupThousands()
{
    QFETCH(QString, fixed);
    QFETCH(QString, expected);
    QCOMPARE(PriceConverter::groupThousands(fixed), expected);
}

// A double is written with the fewest digits that read back as the same double, without an
// exponent and with at least one decimal.
void TestPrices::plainNumber_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("whole") << 12.0 << "12.0";
    QTest::newRow("half") << 12.5 << "12.5";
    QTest::newRow("tenth") << 0.1 << "0.1";
    // The sum of the two doubles is not the double nearest to 0.3, so the text has to show the
    // difference.
    QTest::newRow("sum of tenths") << 0.1 + 0.2 << "0.30000000000000004";
    QTest::newRow("negative whole") << -5.0 << "-5.0";
    QTest::newRow("zero") << 0.0 << "0.0";
    // Very small and very large values are written out in full, where common number formatting
    // would change to an exponent.
    QTest::newRow("small") << 1e-7 << "0.0000001";
    QTest::newRow("large") << 1e21 << "1000000000000000000000.0";
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << "Infinity";
}

void TestPrices::plainNumber()
{
    QFETCH(double, value);
    QFETCH(QString, expected);
    const QString text = NumberText::plain(value);
    QCOMPARE(text, expected);
    // Reading the text back must give the very same double, not just a close one. Infinity is left
    // out, as it is written as a word.
    if (std::isfinite(value))
        QCOMPARE(text.toDouble(), value);
}

void TestPrices::priceRange_data()
{
    QTest::addColumn<QList<double>>("prices");
    QTest::addColumn<bool>("hasVariations");
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("end");

    // With a single distinct price there is no range, so the end is missing instead of repeating
    // the start.
    QTest::newRow("all equal") << QList<double>{50, 50, 50} << true << 50.0 << kAbsent;
    QTest::newRow("unsorted") << QList<double>{30, 10, 20} << true << 10.0 << 30.0;
    QTest::newRow("one variation") << QList<double>{42} << true << 42.0 << kAbsent;
    // A price of 0 is a real price and becomes the start of the range; it must not be skipped as
    // if it were missing.
    QTest::newRow("a free variation counts") << QList<double>{0, 20, 5} << true << 0.0 << 20.0;
    // Without variations the range starts at the unit price, 99, which no variation in this table
    // uses, so the fallback cannot be mistaken for a variation's price.
    QTest::newRow("no variation list") << QList<double>{} << false << 99.0 << kAbsent;
    QTest::newRow("empty variation list") << QList<double>{} << true << 99.0 << kAbsent;
}

void TestPrices::priceRange()
{
    QFETCH(QList<double>, prices);
    QFETCH(bool, hasVariations);
    QFETCH(double, start);
    QFETCH(double, end);

    Json details = {{"unit_price", 99}, {"purchase_price", 60}, {"tax", 0}, {"discount", 0}, {"attributes", Json::array()},
                    {"variant_product", 1}, {"request_status", 1}, {"shipping_cost", 0}};
    // Leaves the key out altogether in one case and writes an empty list in the other; both must
    // end at the unit price.
    if (hasVariations) {
        Json variation = Json::array();
        // The variations differ in price alone, since nothing else is meant to affect the range.
        for (double p : prices)
            variation.push_back({{"type", "Red-L"}, {"price", p}, {"sku", "R-L"}, {"qty", 3}});
        details["variation"] = variation;
    }
    // The product is read from JSON, as the shop sends it, so the reading of missing and empty
    // lists is tested too.
    const std::optional<ProductDetailsModel> product = readRecord<ProductDetailsModel>(details);
    QVERIFY(product);
    const PriceRange range = ProductHelper::getProductPriceRange(&*product);
    QCOMPARE(range, (PriceRange{money(start), money(end)}));
}

void TestPrices::priceRangeWithoutProduct()
{
    // No product is a valid input and gives an empty range, with neither start nor end.
    QCOMPARE(ProductHelper::getProductPriceRange(nullptr), PriceRange{});
}

// Besides the price, each row says whether the product counts as discounted. That depends on the
// discount's amount, not on whether the price really went down, so the two columns can disagree.
void TestPrices::effectivePrice_data()
{
    QTest::addColumn<Product>("product");
    QTest::addColumn<double>("price");
    QTest::addColumn<bool>("discounted");
    const QString none;

    QTest::newRow("percent") << priced(100, 10, "percent") << 90.0 << true;
    QTest::newRow("percentage") << priced(100, 10, "percentage") << 90.0 << true;
    // The unknown type takes nothing off, yet the discount of 10 is above 0 and still counts.
    QTest::newRow("Percent is no type") << priced(100, 10, "Percent") << 100.0 << true;
    QTest::newRow("flat") << priced(100, 30, "flat") << 70.0 << true;
    // 100 - 150 would be negative and stops at 0; the same goes for 150 percent in the next row.
    QTest::newRow("amount beyond the price") << priced(100, 150, "amount") << 0.0 << true;
    QTest::newRow("percent beyond 100") << priced(100, 150, "percent") << 0.0 << true;
    QTest::newRow("unknown type") << priced(100, 10, "fixed") << 100.0 << true;
    QTest::newRow("no type") << priced(100, 10, none) << 100.0 << true;
    QTest::newRow("no discount") << priced(100, kAbsent, "percent") << 100.0 << false;
    QTest::newRow("discount 0") << priced(100, 0, "flat") << 100.0 << false;
    // A negative discount raises the price, 100 + 5 = 105, but does not count as a discount.
    QTest::newRow("negative discount") << priced(100, -5, "flat") << 105.0 << false;
    // A missing unit price counts as 0, and 0 - 10 is again held at 0.
    QTest::newRow("no unit price") << priced(kAbsent, 10, "flat") << 0.0 << true;
    // The clearance sale takes the place of the product's own discount: 100 - 20 = 80. Using both
    // would give 30, the own discount alone 50.
    QTest::newRow("clearance replaces the own discount") << priced(100, 50, "percent", 20, "amount") << 80.0 << true;
    QTest::newRow("clearance percentage") << priced(200, kAbsent, none, 10, "percentage") << 180.0 << true;
    QTest::newRow("clearance flat beyond the price") << priced(10, kAbsent, none, 25, "flat") << 0.0 << true;
    // A sale applies only with an amount above 0. With 0 here, and with a missing or negative
    // amount in the next two rows, the own discount is used: 100 less 10 percent is 90.
    QTest::newRow("clearance 0 falls back") << priced(100, 10, "percent", 0, "amount") << 90.0 << true;
    QTest::newRow("clearance without amount falls back") << priced(100, 10, "percent", kAbsent, "flat") << 90.0 << true;
    QTest::newRow("negative clearance falls back") << priced(100, 30, "flat", -5, "amount") << 70.0 << true;
    QTest::newRow("clearance 0 and no own discount") << priced(100, kAbsent, none, 0, "flat") << 100.0 << false;
}

void TestPrices::effectivePrice()
{
    QFETCH(Product, product);
    QFETCH(double, price);
    QFETCH(bool, discounted);
    const Money effective = ProductPricing::effectivePrice(product);
    QCOMPARE(effective, *money(price));
    // Holds for every row, so a row added later cannot slip in a price below 0.
    QVERIFY(!effective.isNegative());
    QCOMPARE(ProductPricing::hasDiscount(product), discounted);
}

void TestPrices::compareByEffectivePrice_data()
{
    QTest::addColumn<Product>("a");
    QTest::addColumn<Product>("b");
    QTest::addColumn<int>("ascending");
    QTest::addColumn<int>("descending");
    const QString none;

    QTest::newRow("cheaper first") << priced(50, kAbsent, none, kAbsent, none, 9) << priced(80, kAbsent, none, kAbsent, none, 5)
                                   << -1 << 1;
    // The unit prices alone would give the opposite order: 100 less 50 percent is 50, which comes
    // before 60.
    QTest::newRow("by price after discount")
        << priced(100, 50, "percent", kAbsent, none, 1) << priced(60, kAbsent, none, kAbsent, none, 2) << -1 << 1;
    // Both cost 70 (100 - 30), so the smaller id decides, 5 before 9. In descending order the ids
    // turn round as well, hence the 1.
    QTest::newRow("equal prices by id") << priced(70, kAbsent, none, kAbsent, none, 5)
                                        << priced(100, 30, "flat", kAbsent, none, 9) << -1 << 1;
    QTest::newRow("no id counts as 0") << priced(70, kAbsent, none) << priced(70, kAbsent, none, kAbsent, none, 3) << -1
                                       << 1;
    // A missing id is read as 0, so these two are equal in both directions.
    QTest::newRow("no id equals id 0") << priced(70, kAbsent, none) << priced(70, kAbsent, none, kAbsent, none, 0) << 0
                                       << 0;
    // 10 - 50 is held at 0 and meets a real price of 0; with the same id 4, nothing is left to
    // tell them apart.
    QTest::newRow("both clamped to 0") << priced(10, 50, "flat", kAbsent, none, 4) << priced(0, kAbsent, none, kAbsent, none, 4)
                                       << 0 << 0;
}

void TestPrices::compareByEffectivePrice()
{
    QFETCH(Product, a);
    QFETCH(Product, b);
    QFETCH(int, ascending);
    QFETCH(int, descending);
    QCOMPARE(ProductPricing::compareByEffectivePrice(a, b, false), ascending);
    // Swapping the two products must turn the sign. A comparison without this property could not
    // be used for sorting.
    QCOMPARE(ProductPricing::compareByEffectivePrice(b, a, false), -ascending);
    QCOMPARE(ProductPricing::compareByEffectivePrice(a, b, true), descending);
}

void TestPrices::sortsByEffectivePrice()
{
    const QString none;
    // The effective prices are 100, 40, 100 (200 less 50 percent) and 30 (60 less the clearance of
    // 50 percent), so own discount, clearance and a tie all take part.
    std::vector<Product> products{priced(100, kAbsent, none, kAbsent, none, 9), priced(40, kAbsent, none, kAbsent, none, 2),
                                  priced(200, 50, "percent", kAbsent, none, 5), priced(60, kAbsent, none, 50, "percentage", 7)};
    // Holds the list by reference, so each call gives the order at that moment and the same lambda
    // serves both sorts.
    auto ids = [&products] {
        QList<qint64> out;
        for (const Product &p : products)
            out.append(p.id.value_or(0));
        return out;
    };
    // std::sort needs a strict order, so only a result below 0 counts as "before"; with <= 0,
    // equal products would each come before the other.
    std::sort(products.begin(), products.end(), [](const Product &a, const Product &b) {
        return ProductPricing::compareByEffectivePrice(a, b, false) < 0;
    });
    QCOMPARE(ids(), (QList<qint64>{7, 2, 5, 9})); // 30, 40, 100 (id 5), 100 (id 9)
    std::sort(products.begin(), products.end(), [](const Product &a, const Product &b) {
        return ProductPricing::compareByEffectivePrice(a, b, true) < 0;
    });
    // The exact reverse of the ascending order. The two products at 100 change places too, because
    // their ids are compared in reverse as well.
    QCOMPARE(ids(), (QList<qint64>{9, 5, 2, 7}));
}

QORVEL_TEST_MAIN(TestPrices)
#include "tst_prices.moc"
