#pragma once
#include <QString>
#include <optional>

class SplashController;

// Money as the user sees it: the discount taken off, converted into the chosen
// currency, fixed to the configured decimals, thousands grouped, with the symbol on
// the configured side. Stateless; reads the configuration at each call.
class PriceConverter final
{
public:
    // The overloads without a controller read the app-wide one through navigatorKey.
    // Both discount and discountType must be given for the discount to apply. When the
    // conversion cannot be made (no chosen currency, no "USD" entry or rate in a
    // multi-currency shop) the discounted price is written plainly (12.5, no symbol);
    // an absent price gives the empty text.
    static QString convertPrice(std::optional<double> price, std::optional<double> discount = std::nullopt,
                                const std::optional<QString> &discountType = std::nullopt);
    static QString convertPrice(const SplashController *splash, std::optional<double> price,
                                std::optional<double> discount = std::nullopt,
                                const std::optional<QString> &discountType = std::nullopt);

    // The price after the discount rule, unconverted and unrounded: "amount"/"flat"
    // take the value off, "percent"/"percentage" that share; other types nothing.
    static double convertWithDiscount(double price, std::optional<double> discount,
                                      const std::optional<QString> &discountType);

    // A discount badge: "-15.00 %" for percentages, else "-" and the money text.
    static QString percentageCalculation(double value, const QString &discountType);
    static QString percentageCalculation(const SplashController *splash, double value, const QString &discountType);

    // The fixed text with its whole part grouped by thousands: 1234567.891 -> 1,234,567.891.
    static QString groupThousands(const QString &fixedText);
};
