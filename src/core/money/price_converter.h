#pragma once
#include "helper/money.h"

#include <QString>
#include <functional>
#include <optional>

class ShopConfiguration;

// Money as the user sees it: the discount taken off, converted into the chosen
// currency, fixed to the configured decimals, thousands grouped, with the symbol on
// the configured side. Stateless: the rules read the configuration handed in.
//
// Every text of an amount is made here, through fixedText(), which rounds once, through
// roundToDecimals(), and only then: the arithmetic before it is exact (Money).
class PriceConverter final
{
public:
    // The decimals when the configuration gives none (or is not loaded yet).
    static constexpr qint64 defaultDecimals = 1;
    // Decimals beyond this are no setting a shop means; such a setting fails the money
    // format, and the amount is written exactly (see convertPrice).
    static constexpr qint64 maxDecimals = 20;

    // The overloads without a configuration read the one the program shows amounts in,
    // handed in once through showAmountsWith() (none before: amounts are then written
    // plainly, with the default decimals).
    // Both discount and discountType must be given for the discount to apply. When the
    // conversion cannot be made (no chosen currency, no "USD" entry or rate in a
    // multi-currency shop) the discounted price is written plainly: fixed to the
    // configured decimals, without symbol or grouping (12.50). An absent price gives the
    // empty text. A negative amount puts its sign before the symbol: -$5.00.
    //
    // Every text of an amount or a percentage made here is one left-to-right piece
    // (TextDirection::leftToRight): on either page, and inside a sentence of either
    // language, it reads with its sign first and its symbol on the configured side; an
    // Arabic symbol never turns an English sentence around, nor a sentence an amount. An
    // Arabic symbol written before the number is closed by a mark of its own
    // (TextDirection::beforeNumber), or the digits after it would stand on its left.
    static QString convertPrice(const std::optional<Money> &price, const std::optional<Money> &discount = std::nullopt,
                                const std::optional<QString> &discountType = std::nullopt);
    static QString convertPrice(const ShopConfiguration *configuration, const std::optional<Money> &price,
                                const std::optional<Money> &discount = std::nullopt,
                                const std::optional<QString> &discountType = std::nullopt);

    // The price after the discount rule, unconverted and unrounded: "amount"/"flat"
    // take the value off, "percent"/"percentage" that share; other types nothing.
    static Money convertWithDiscount(const Money &price, const std::optional<Money> &discount,
                                     const std::optional<QString> &discountType);

    // A discount badge: "-15.00 %" for percentages, else "-" and the money text.
    static QString percentageCalculation(const Money &value, const QString &discountType);
    static QString percentageCalculation(const ShopConfiguration *configuration, const Money &value,
                                         const QString &discountType);

    // The money text of `price` with `sign` ("-", "+") before it, inside the amount's one
    // left-to-right piece: "(-$5.00 off)", never "($5.00- off)" on an Arabic page. An
    // absent price gives the empty text.
    static QString signedPrice(QChar sign, const std::optional<Money> &price);

    // The configured number of decimals (1 when absent or not loaded).
    static qint64 decimals(const ShopConfiguration *configuration);
    static qint64 decimals();

    // Where the overloads without a configuration find it: the program hands in the
    // run's configuration when its root context is made and takes it back with it.
    using ConfigurationSource = std::function<const ShopConfiguration *()>;
    static void showAmountsWith(ConfigurationSource source);
    // The configuration the overloads without one write with (null when none is handed in).
    static const ShopConfiguration *shownConfiguration();

    // The one rounding of the program: half away from zero, at `decimals` places (0 or
    // more), of the exact value: 1.005, 2.675, 1.345 give 1.01, 2.68, 1.35; -1.005 gives
    // -1.01. What is shown or sent is rounded here, and only here.
    static Money roundToDecimals(const Money &value, qint64 decimals);
    // A number that only exists as a double rounds as its shortest decimal text does:
    // 0.1 + 0.2 (0.30000000000000004) to 2 places gives 0.30.
    static Money roundToDecimals(double value, qint64 decimals);

    // The one money text: the amount rounded to `decimals` places, every place written
    // (12 with 2 decimals is "12.00"), a minus before negative ones ("-5.0"), no symbol
    // and no grouping. Decimals outside 0 to maxDecimals give the exact value ("1234.5").
    static QString fixedText(const Money &value, qint64 decimals);

    // The fixed text with its whole part grouped by thousands: 1234567.891 -> 1,234,567.891.
    static QString groupThousands(const QString &fixedText);
};
