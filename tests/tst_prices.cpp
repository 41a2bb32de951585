#include "features/splash/controllers/splash_controller.h"
#include "helper/number_text.h"
#include "helper/price_converter.h"
#include "helper/product_helper.h"
#include "recording_navigation.h"
#include "test_env.h"

#include <cmath>
#include <limits>

namespace {

constexpr double kAbsent = std::numeric_limits<double>::quiet_NaN();

std::optional<double> given(double v)
{
    return std::isnan(v) ? std::nullopt : std::optional<double>(v);
}

std::optional<QString> given(const QString &s)
{
    return s.isNull() ? std::nullopt : std::optional<QString>(s);
}

CurrencyList currency(qint64 id, const QString &code, const QString &symbol, double rate)
{
    CurrencyList c;
    c.id = id;
    c.code = code;
    c.symbol = symbol;
    c.exchange_rate = given(rate);
    return c;
}

// A configuration holder as the splash leaves it: the chosen currency and, when the
// shop has one, the "USD" entry. usdRate NaN: no "USD" entry at all.
struct Holder
{
    SplashController splash{nullptr, std::make_shared<RecordingMessageSink>(), std::make_shared<RecordingNavigator>()};

    Holder(const QString &currencyModel, const QString &symbolPosition, std::optional<qint64> decimals,
           double myRate, double usdRate, const QString &symbol = QStringLiteral("$"))
    {
        ConfigModel config;
        config.currency_model = given(currencyModel);
        config.currency_symbol_position = given(symbolPosition);
        if (decimals)
            config.decimal_point_settings = *decimals;
        config.currency_list = std::vector<CurrencyList>{};
        if (!std::isnan(usdRate)) {
            config.currency_list->push_back(currency(1, QStringLiteral("USD"), QStringLiteral("US$"), usdRate));
            splash.usdCurrency = config.currency_list->back();
        }
        config.currency_list->push_back(currency(2, QStringLiteral("XXX"), symbol, myRate));
        splash.myCurrency = config.currency_list->back();
        splash.configModel = config;
    }
};

} // namespace

class TestPrices : public QObject
{
    Q_OBJECT

private Q_SLOTS:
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
    QTest::newRow("rate 2 over USD 1") << "multi_currency" << "left" << 2 << 2.0 << 1.0 << 10.0 << kAbsent << none
                                       << "$20.00";
    QTest::newRow("divided by the USD rate") << "multi_currency" << "left" << 2 << 1310.0 << 2.0 << 10.0 << kAbsent
                                             << none << "$6,550.00";
    QTest::newRow("single currency ignores rates") << "single_currency" << "left" << 1 << 1310.0 << kAbsent << 12.5
                                                   << kAbsent << none << "$12.5";
    QTest::newRow("no USD entry falls back to plain") << "multi_currency" << "left" << 2 << 2.0 << kAbsent << 12.5
                                                      << kAbsent << none << "12.5";
    QTest::newRow("whole number plain keeps .0") << "multi_currency" << "left" << 2 << 2.0 << kAbsent << 12.0
                                                 << kAbsent << none << "12.0";
    QTest::newRow("missing chosen rate falls back") << "multi_currency" << "left" << 2 << kAbsent << 1.0 << 12.5
                                                    << kAbsent << none << "12.5";
    QTest::newRow("zero USD rate falls back") << "multi_currency" << "left" << 2 << 2.0 << 0.0 << 12.5 << kAbsent
                                              << none << "12.5";
    QTest::newRow("decimals 0 rounds") << "multi_currency" << "left" << 0 << 1.0 << 1.0 << 1234.5 << kAbsent << none
                                       << "$1,235";
    QTest::newRow("decimals absent gives one") << "multi_currency" << "left" << -1 << 1.0 << 1.0 << 1234.5 << kAbsent
                                               << none << "$1,234.5";
    QTest::newRow("decimals out of range falls back") << "multi_currency" << "left" << 25 << 1.0 << 1.0 << 1234.5
                                                      << kAbsent << none << "1234.5";
    QTest::newRow("symbol right") << "multi_currency" << "right" << 1 << 1.0 << 1.0 << 1234.5 << kAbsent << none
                                  << "1,234.5$";
    QTest::newRow("millions grouped") << "multi_currency" << "left" << 2 << 1.0 << 1.0 << 1234567.891 << kAbsent
                                      << none << "$1,234,567.89";
    QTest::newRow("fraction never grouped") << "multi_currency" << "left" << 5 << 1.0 << 1.0 << 0.12345 << kAbsent
                                            << none << "$0.12345";
    QTest::newRow("long fraction of a big amount") << "multi_currency" << "left" << 6 << 1.0 << 1.0 << 1234.5
                                                   << kAbsent << none << "$1,234.500000";
    QTest::newRow("discount larger than price") << "multi_currency" << "left" << 1 << 1.0 << 1.0 << 10.0 << 15.0
                                                << "amount" << "$-5.0";
    QTest::newRow("negative amount grouped") << "multi_currency" << "left" << 2 << 1.0 << 1.0 << -1234.5 << kAbsent
                                             << none << "$-1,234.50";
    QTest::newRow("percentage discount") << "multi_currency" << "left" << 1 << 1.0 << 1.0 << 200.0 << 10.0
                                         << "percentage" << "$180.0";
    QTest::newRow("discount without type ignored") << "multi_currency" << "left" << 1 << 1.0 << 1.0 << 200.0 << 10.0
                                                   << none << "$200.0";
    QTest::newRow("type without discount ignored") << "multi_currency" << "left" << 1 << 1.0 << 1.0 << 200.0
                                                   << kAbsent << "flat" << "$200.0";
    QTest::newRow("fallback shows discounted price") << "multi_currency" << "left" << 2 << 2.0 << kAbsent << 200.0
                                                     << 50.0 << "flat" << "150.0";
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

    Holder holder(currencyModel, symbolPosition, decimals < 0 ? std::nullopt : std::optional<qint64>(decimals), myRate,
                  usdRate);
    QCOMPARE(PriceConverter::convertPrice(&holder.splash, price, given(discount), given(discountType)), expected);
}

void TestPrices::convertPriceWithoutChosenCurrency()
{
    // In either mode, no chosen currency means no symbol to show: the plain number.
    for (const QString &model : {QStringLiteral("single_currency"), QStringLiteral("multi_currency")}) {
        Holder holder(model, QStringLiteral("left"), 2, 1.0, 1.0);
        holder.splash.myCurrency.reset();
        QCOMPARE(PriceConverter::convertPrice(&holder.splash, 12.5), QStringLiteral("12.5"));
    }
    Holder holder(QStringLiteral("multi_currency"), QStringLiteral("left"), 2, 1.0, 1.0);
    QCOMPARE(PriceConverter::convertPrice(&holder.splash, std::nullopt), QString());
}

void TestPrices::convertPriceWithoutConfigurationHolder()
{
    // Before the registry is filled there is no holder to read: plain numbers.
    QCOMPARE(PriceConverter::convertPrice(12.0), QStringLiteral("12.0"));
    QCOMPARE(PriceConverter::convertPrice(nullptr, 7.25), QStringLiteral("7.25"));
}

void TestPrices::convertWithDiscount_data()
{
    QTest::addColumn<double>("price");
    QTest::addColumn<double>("discount");
    QTest::addColumn<QString>("type");
    QTest::addColumn<double>("expected");

    QTest::newRow("amount") << 200.0 << 15.0 << "amount" << 185.0;
    QTest::newRow("flat") << 200.0 << 15.0 << "flat" << 185.0;
    QTest::newRow("percent") << 200.0 << 10.0 << "percent" << 180.0;
    QTest::newRow("percentage") << 200.0 << 10.0 << "percentage" << 180.0;
    QTest::newRow("case matters") << 200.0 << 10.0 << "Percent" << 200.0;
    QTest::newRow("unknown type") << 200.0 << 10.0 << "coupon" << 200.0;
    QTest::newRow("absent type") << 200.0 << 10.0 << QString() << 200.0;
    QTest::newRow("absent discount") << 200.0 << kAbsent << "amount" << 200.0;
    QTest::newRow("not rounded") << 10.0 << 33.0 << "percent" << 6.7;
}

void TestPrices::convertWithDiscount()
{
    QFETCH(double, price);
    QFETCH(double, discount);
    QFETCH(QString, type);
    QFETCH(double, expected);
    QCOMPARE(PriceConverter::convertWithDiscount(price, given(discount), given(type)), expected);
}

void TestPrices::percentageCalculation_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");

    QTest::newRow("percent") << "percent" << 15.0 << "-15.00 %";
    QTest::newRow("percentage") << "percentage" << 12.5 << "-12.50 %";
    QTest::newRow("percent not grouped or converted") << "percent" << 1500.0 << "-1500.00 %";
    QTest::newRow("amount is money") << "amount" << 15.0 << "-$30.00";
    QTest::newRow("flat is money, grouped") << "flat" << 1500.0 << "-$3,000.00";
}

void TestPrices::percentageCalculation()
{
    QFETCH(QString, type);
    QFETCH(double, value);
    QFETCH(QString, expected);
    Holder holder(QStringLiteral("multi_currency"), QStringLiteral("left"), 2, 2.0, 1.0);
    QCOMPARE(PriceConverter::percentageCalculation(&holder.splash, value, type), expected);
}

void TestPrices::groupThousands_data()
{
    QTest::addColumn<QString>("fixed");
    QTest::addColumn<QString>("expected");
    QTest::newRow("short") << "999.99" << "999.99";
    QTest::newRow("thousand") << "1000" << "1,000";
    QTest::newRow("million") << "1234567.891" << "1,234,567.891";
    QTest::newRow("fraction") << "0.1234567" << "0.1234567";
    QTest::newRow("negative") << "-1234567" << "-1,234,567";
}

void TestPrices::groupThousands()
{
    QFETCH(QString, fixed);
    QFETCH(QString, expected);
    QCOMPARE(PriceConverter::groupThousands(fixed), expected);
}

void TestPrices::plainNumber_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("whole") << 12.0 << "12.0";
    QTest::newRow("half") << 12.5 << "12.5";
    QTest::newRow("tenth") << 0.1 << "0.1";
    QTest::newRow("sum of tenths") << 0.1 + 0.2 << "0.30000000000000004";
    QTest::newRow("negative whole") << -5.0 << "-5.0";
    QTest::newRow("zero") << 0.0 << "0.0";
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
    if (std::isfinite(value))
        QCOMPARE(text.toDouble(), value);
}

void TestPrices::priceRange_data()
{
    QTest::addColumn<double>("unitPrice");
    QTest::addColumn<QList<double>>("prices"); // NaN: a variation without a price
    QTest::addColumn<bool>("hasVariations");
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("end");

    QTest::newRow("all equal") << 99.0 << QList<double>{50, 50, 50} << true << 50.0 << kAbsent;
    QTest::newRow("unsorted") << 99.0 << QList<double>{30, 10, 20} << true << 10.0 << 30.0;
    QTest::newRow("one variation") << 99.0 << QList<double>{42} << true << 42.0 << kAbsent;
    QTest::newRow("no variation list") << 99.0 << QList<double>{} << false << 99.0 << kAbsent;
    QTest::newRow("empty variation list") << 99.0 << QList<double>{} << true << 99.0 << kAbsent;
    QTest::newRow("no unit price either") << kAbsent << QList<double>{} << false << kAbsent << kAbsent;
    QTest::newRow("variation without price left out") << 99.0 << QList<double>{kAbsent, 20, 5} << true << 5.0 << 20.0;
    QTest::newRow("no variation has a price") << 99.0 << QList<double>{kAbsent} << true << 99.0 << kAbsent;
}

void TestPrices::priceRange()
{
    QFETCH(double, unitPrice);
    QFETCH(QList<double>, prices);
    QFETCH(bool, hasVariations);
    QFETCH(double, start);
    QFETCH(double, end);

    struct Details
    {
        std::optional<double> unit_price;
        std::optional<std::vector<Variation>> variation;
    } product{given(unitPrice), std::nullopt};
    if (hasVariations) {
        product.variation = std::vector<Variation>{};
        for (double p : prices) {
            Json item = Json::object();
            item["type"] = "Red-L";
            if (!std::isnan(p))
                item["price"] = p;
            item["sku"] = "R-L";
            item["qty"] = 3;
            product.variation->push_back(Variation::fromJson(item));
        }
    }
    const PriceRange range = ProductHelper::getProductPriceRange(&product);
    QCOMPARE(range, (PriceRange{given(start), given(end)}));
}

void TestPrices::priceRangeWithoutProduct()
{
    struct Details
    {
        std::optional<double> unit_price;
        std::optional<std::vector<Variation>> variation;
    };
    const Details *none = nullptr;
    QCOMPARE(ProductHelper::getProductPriceRange(none), PriceRange{});
}

QORVEL_TEST_MAIN(TestPrices)
#include "tst_prices.moc"
