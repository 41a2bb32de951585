/*
 * Turns prices and discounts into display text by the shop's configuration. convertPrice() takes
 * the discount off first, then formatMoney() converts, rounds, groups and adds the symbol; when
 * that yields nothing, NumberText::plain() writes the discounted price. percentageCalculation()
 * writes percentages itself and sends other values through convertPrice(). The overloads without a
 * controller fetch one with appSplash() and hand it on, so both kinds follow the same path.
 */
#include "helper/price_converter.h"

#include "app_context.h"
#include "features/splash/controllers/splash_controller.h"
#include "helper/number_text.h"

#include <cmath>

namespace {

// Null while there is no navigator context or no registered controller. Callers pass the null on:
// money then comes out plain, and percentages get one decimal.
const SplashController *appSplash()
{
    RootContext *context = navigatorKey.currentContext();
    if (!context || !sl.isRegistered<SplashController>())
        return nullptr;
    return context->read<SplashController>();
}

bool isPercent(const QString &type)
{
    return type == QLatin1String("percent") || type == QLatin1String("percentage");
}

// QString::number accepts any precision; the fixed form is defined for 0 to 20 digits.
std::optional<QString> fixed(double value, qint64 decimals)
{
    // The range is tested on the qint64, before the cast to int could cut a large value down to a
    // valid one.
    if (!std::isfinite(value) || decimals < 0 || decimals > 20)
        return std::nullopt;
    return QString::number(value, 'f', int(decimals));
}

// The money text, or none when the configuration, a currency or a rate it needs is absent. A
// single-currency shop needs no rate: its amount is written unconverted.
std::optional<QString> formatMoney(const SplashController *splash, double amount)
{
    if (!splash || !splash->configModel || !splash->myCurrency)
        return std::nullopt;
    const ConfigModel &config = *splash->configModel;
    const bool single = config.currency_model == QStringLiteral("single_currency");
    const bool right = config.currency_symbol_position == QStringLiteral("right");
    if (!single) {
        if (!splash->usdCurrency || !splash->myCurrency->exchange_rate || !splash->usdCurrency->exchange_rate)
            return std::nullopt;
        // Goes through the USD rate: 10 with a chosen rate of 3 and a USD rate of 2 gives 15. A
        // USD rate of zero makes the result infinite or NaN, which fixed() turns into none.
        amount = amount * *splash->myCurrency->exchange_rate * (1 / *splash->usdCurrency->exchange_rate);
    }
    const std::optional<QString> text = fixed(amount, config.decimal_point_settings);
    if (!text)
        return std::nullopt;
    // Grouped after rounding, since rounding can add a digit: 999.999 at two decimals is
    // "1000.00", then "1,000.00".
    const QString grouped = PriceConverter::groupThousands(*text);
    const QString symbol = splash->myCurrency->symbol.value_or(QString());
    return right ? grouped + symbol : symbol + grouped;
}

} // namespace

QString PriceConverter::convertPrice(std::optional<double> price, std::optional<double> discount,
                                     const std::optional<QString> &discountType)
{
    return convertPrice(appSplash(), price, discount, discountType);
}

QString PriceConverter::convertPrice(const SplashController *splash, std::optional<double> price,
                                     std::optional<double> discount, const std::optional<QString> &discountType)
{
    if (!price)
        return QString();
    const double discounted = convertWithDiscount(*price, discount, discountType);
    if (const std::optional<QString> money = formatMoney(splash, discounted))
        return *money;
    return NumberText::plain(discounted);
}

double PriceConverter::convertWithDiscount(double price, std::optional<double> discount,
                                           const std::optional<QString> &discountType)
{
    if (!discount || !discountType)
        return price;
    if (*discountType == QLatin1String("amount") || *discountType == QLatin1String("flat"))
        return price - *discount;
    // 15 percent off 200 takes away 30 and leaves 170.
    if (isPercent(*discountType))
        return price - ((*discount / 100) * price);
    return price;
}

QString PriceConverter::percentageCalculation(double value, const QString &discountType)
{
    return percentageCalculation(appSplash(), value, discountType);
}

QString PriceConverter::percentageCalculation(const SplashController *splash, double value,
                                              const QString &discountType)
{
    if (isPercent(discountType)) {
        // One decimal without a configuration, so 15 reads "-15.0 %". If fixed() refuses the value
        // or the digit count, the plain form stands in.
        const qint64 decimals = splash && splash->configModel ? splash->configModel->decimal_point_settings : 1;
        const std::optional<QString> text = fixed(value, decimals);
        return QLatin1Char('-') + text.value_or(NumberText::plain(value)) + QStringLiteral(" %");
    }
    // The value goes in as a price with no discount of its own, so it is converted and gets the
    // symbol like any other amount.
    return QLatin1Char('-') + convertPrice(splash, value);
}

QString PriceConverter::groupThousands(const QString &fixedText)
{
    // Only the whole part is grouped: fraction digits stay as they are (0.12345).
    qsizetype wholeStart = 0;
    // Skips a sign or other leading text, which is put back unchanged: "-1234.5" splits into "-",
    // "1234" and ".5". A text without digits comes back as it was.
    while (wholeStart < fixedText.size() && !fixedText.at(wholeStart).isDigit())
        ++wholeStart;
    qsizetype wholeEnd = wholeStart;
    while (wholeEnd < fixedText.size() && fixedText.at(wholeEnd).isDigit())
        ++wholeEnd;
    const QString whole = fixedText.mid(wholeStart, wholeEnd - wholeStart);
    QString grouped;
    grouped.reserve(whole.size() + whole.size() / 3);
    for (qsizetype i = 0; i < whole.size(); ++i) {
        // A comma goes before a digit when the count of digits from it to the end is a multiple of
        // three: in 1234567 at i = 1 (six left) and i = 4 (three left). The test i > 0 keeps
        // 123456 from starting with one.
        if (i > 0 && (whole.size() - i) % 3 == 0)
            grouped += QLatin1Char(',');
        grouped += whole.at(i);
    }
    return fixedText.left(wholeStart) + grouped + fixedText.mid(wholeEnd);
}
