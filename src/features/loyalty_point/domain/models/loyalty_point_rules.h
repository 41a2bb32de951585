#pragma once
#include "helper/money.h"

#include <QString>
#include <optional>

struct ConfigModel;

// What the converter makes of what is typed, and the shop's rules for it. An Arabic
// keyboard types Arabic-Indic digits: they count as 0 to 9 everywhere here.
namespace LoyaltyPointRules {

// The fewest points a conversion takes: the configured minimum, at least 1 (1 when the
// configuration names none): no conversion of 0 or fewer points is ever sent.
qint64 minimumPoints(const ConfigModel *config);
// Points per unit of the shop's own currency (1 when not configured).
Money exchangeRate(const ConfigModel *config);

// The text with Arabic-Indic digits (U+0660..U+0669, U+06F0..U+06F9) as 0 to 9.
QString latinDigits(const QString &text);

// What the points typed are worth: the number typed divided by the rate. None (the
// amount shown stays) for a text that is no finite number, or a rate not above 0.
std::optional<Money> preview(const QString &typed, const Money &rate);

// What "convert" does with the text typed, checked top down.
enum class Verdict {
    nothing,      // no whole number: nothing happens
    belowMinimum, // the dialog closes, "minimum_point_is" and the minimum
    insufficient, // the dialog closes, "insufficient_point"
    send,         // the conversion of `points` is asked for
};
struct Check
{
    Verdict verdict = Verdict::nothing;
    qint64 points = 0; // with send
};
Check check(const QString &typed, qint64 minimum, const Money &myPoints);

} // namespace LoyaltyPointRules
