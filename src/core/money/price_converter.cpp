/*
 * Turns an exact amount into the text shown, in a fixed order: discount, currency conversion with
 * its one rounding, grouping, symbol and sign, then the left-to-right wrapping. A failed
 * conversion travels up as an empty optional from converted() through formatMoney() to
 * plainPrice(), which then writes the unconverted amount instead. The only state is the
 * configuration source, which the overloads without a configuration ask at each call.
 */
#include "core/money/price_converter.h"

#include "core/config/shop_configuration.h"
#include "helper/text_direction.h"

#include <algorithm>

namespace {

// A function-local static is built on first use, so it exists however early a caller comes; the
// reference lets showAmountsWith() replace it.
PriceConverter::ConfigurationSource &configurationSource()
{
    static PriceConverter::ConfigurationSource source;
    return source;
}

const ShopConfiguration *appConfiguration()
{
    // Calling an empty std::function throws, so having no source is answered with null here.
    const PriceConverter::ConfigurationSource &source = configurationSource();
    return source ? source() : nullptr;
}

bool isPercent(const QString &type)
{
    return type == QLatin1String("percent") || type == QLatin1String("percentage");
}

bool decimalsInRange(qint64 decimals)
{
    return decimals >= 0 && decimals <= PriceConverter::maxDecimals;
}

// The amount in the chosen currency, rounded to the configured decimals; none when the
// configuration cannot convert it.
std::optional<Money> converted(const ShopConfiguration *configuration, const Money &amount)
{
    // The chosen currency is required even in a single-currency shop, because formatMoney() reads
    // its symbol without checking once this function succeeds.
    if (!configuration || !configuration->configModel || !configuration->myCurrency)
        return std::nullopt;
    const ConfigModel &config = *configuration->configModel;
    const qint64 decimals = config.decimal_point_settings;
    // Checked while still 64 bits wide, before the cast to int below could change the value.
    if (!decimalsInRange(decimals))
        return std::nullopt;
    // No rate is read on this path, so a missing USD entry does not matter here.
    if (config.currency_model == QStringLiteral("single_currency"))
        return PriceConverter::roundToDecimals(amount, decimals);
    if (!configuration->usdCurrency || !configuration->myCurrency->exchange_rate
        || !configuration->usdCurrency->exchange_rate)
        return std::nullopt;
    // price × rate × (1 / USD rate), exact up to the one division, which rounds (half
    // away from zero) straight to the decimals shown.
    const Money inChosen = amount * *configuration->myCurrency->exchange_rate;
    // Multiplying first keeps the result exact until the end: 10 at rate 3 with a USD rate of 7 is
    // 30 / 7 = 4.29 to 2 decimals, while rounding 3 / 7 to 0.43 first would give 4.30.
    return inChosen.dividedBy(*configuration->usdCurrency->exchange_rate, int(decimals));
}

std::optional<QString> formatMoney(const ShopConfiguration *configuration, const Money &amount)
{
    const std::optional<Money> money = converted(configuration, amount);
    if (!money)
        return std::nullopt;
    const ConfigModel &config = *configuration->configModel;
    // The minus is dropped before formatting so that it can be set ahead of the symbol: -1234.5
    // with 2 decimals becomes 1,234.50 here, then -$1,234.50.
    const QString grouped = PriceConverter::groupThousands(PriceConverter::fixedText(money->abs(),
                                                                                     config.decimal_point_settings));
    const QString symbol = configuration->myCurrency->symbol.value_or(QString());
    const QString sign = money->isNegative() ? QStringLiteral("-") : QString();
    // Any position other than "right" puts the symbol on the left.
    const bool right = config.currency_symbol_position == QStringLiteral("right");
    return right ? sign + grouped + symbol : sign + TextDirection::beforeNumber(symbol) + grouped;
}

// The money text before it is made one left-to-right piece.
QString plainPrice(const ShopConfiguration *configuration, const Money &price)
{
    // The wrapping is left to the callers, because signedPrice() and percentageCalculation() still
    // put a sign in front, which must fall inside the same piece.
    if (const std::optional<QString> money = formatMoney(configuration, price))
        return *money;
    return PriceConverter::fixedText(price, PriceConverter::decimals(configuration));
}

} // namespace

QString PriceConverter::convertPrice(const std::optional<Money> &price, const std::optional<Money> &discount,
                                     const std::optional<QString> &discountType)
{
    return convertPrice(appConfiguration(), price, discount, discountType);
}

QString PriceConverter::convertPrice(const ShopConfiguration *configuration, const std::optional<Money> &price,
                                     const std::optional<Money> &discount, const std::optional<QString> &discountType)
{
    if (!price)
        return QString();
    // The discount comes off before conversion, so a flat discount counts in the currency of the
    // price, not in the chosen one.
    return TextDirection::leftToRight(plainPrice(configuration, convertWithDiscount(*price, discount, discountType)));
}

QString PriceConverter::signedPrice(QChar sign, const std::optional<Money> &price)
{
    if (!price)
        return QString();
    // The sign is put before the finished text, which keeps a minus of its own, so the price
    // should be given as a magnitude.
    return TextDirection::leftToRight(sign + plainPrice(appConfiguration(), *price));
}

Money PriceConverter::convertWithDiscount(const Money &price, const std::optional<Money> &discount,
                                          const std::optional<QString> &discountType)
{
    if (!discount || !discountType)
        return price;
    if (*discountType == QLatin1String("amount") || *discountType == QLatin1String("flat"))
        return price - *discount;
    // 15 percent off 80 takes 12 and leaves 68, still unrounded.
    if (isPercent(*discountType))
        return price - price.percent(*discount);
    return price;
}

QString PriceConverter::percentageCalculation(const Money &value, const QString &discountType)
{
    return percentageCalculation(appConfiguration(), value, discountType);
}

QString PriceConverter::percentageCalculation(const ShopConfiguration *configuration, const Money &value,
                                              const QString &discountType)
{
    // A percentage is a ratio, so it skips conversion and symbol; any other type is treated as an
    // amount of money.
    if (isPercent(discountType))
        return TextDirection::leftToRight(QLatin1Char('-') + fixedText(value, decimals(configuration))
                                          + QStringLiteral(" %"));
    return TextDirection::leftToRight(QLatin1Char('-') + plainPrice(configuration, value));
}

qint64 PriceConverter::decimals(const ShopConfiguration *configuration)
{
    return configuration ? configuration->decimals(defaultDecimals) : defaultDecimals;
}

qint64 PriceConverter::decimals()
{
    return decimals(appConfiguration());
}

// Replaces the earlier source; an empty function detaches it. What the source points to must stay
// alive while amounts are written.
void PriceConverter::showAmountsWith(ConfigurationSource source) { configurationSource() = std::move(source); }

const ShopConfiguration *PriceConverter::shownConfiguration() { return appConfiguration(); }

Money PriceConverter::roundToDecimals(const Money &value, qint64 decimals)
{
    // Out-of-range places are clamped rather than refused: -1 rounds to whole units, 25 to 20
    // places.
    return value.rounded(int(std::clamp<qint64>(decimals, 0, maxDecimals)));
}

Money PriceConverter::roundToDecimals(double value, qint64 decimals)
{
    return roundToDecimals(Money::fromDouble(value), decimals);
}

QString PriceConverter::fixedText(const Money &value, qint64 decimals)
{
    // Must come before the rounding, which would clamp 25 places to 20 and lose digits of the
    // exact value.
    if (!decimalsInRange(decimals))
        return value.exactText();
    const Money rounded = roundToDecimals(value, decimals);
    QString text = rounded.exactText();
    // Every place written: 12 with 2 decimals is 12.00.
    const int missing = int(decimals) - rounded.decimalPlaces();
    // With 2 decimals, 12.5 lacks one place and gains a single zero; 12 lacks both and needs the
    // point first. With 0 decimals nothing is missing, so no point is written.
    if (missing > 0) {
        if (rounded.decimalPlaces() == 0)
            text += QLatin1Char('.');
        text += QString(missing, QLatin1Char('0'));
    }
    return text;
}

QString PriceConverter::groupThousands(const QString &fixedText)
{
    // Only the whole part is grouped: fraction digits stay as they are (0.12345).
    qsizetype wholeStart = 0;
    // Steps over a leading minus so that it is not counted as a digit when the commas are placed.
    while (wholeStart < fixedText.size() && !fixedText.at(wholeStart).isDigit())
        ++wholeStart;
    qsizetype wholeEnd = wholeStart;
    while (wholeEnd < fixedText.size() && fixedText.at(wholeEnd).isDigit())
        ++wholeEnd;
    const QString whole = fixedText.mid(wholeStart, wholeEnd - wholeStart);
    QString grouped;
    grouped.reserve(whole.size() + whole.size() / 3);
    for (qsizetype i = 0; i < whole.size(); ++i) {
        // A comma goes where the digits left are a multiple of three: in 1234567 before the 2 (six
        // left) and the 5 (three left). The test on i keeps 123 from becoming ,123.
        if (i > 0 && (whole.size() - i) % 3 == 0)
            grouped += QLatin1Char(',');
        grouped += whole.at(i);
    }
    // Prefix and fraction are put back untouched; a text without digits comes back as it was.
    return fixedText.left(wholeStart) + grouped + fixedText.mid(wholeEnd);
}
