/*
 * Reads the backend's instalment offer and recomputes it for another cash price. Both forBasePrice
 * overloads reduce the price to a whole number and hand it to forWholeBase, which derives the
 * amounts from percentageScaled and the months. Only the percentage and months feed that
 * arithmetic, not the old amounts, so repeated recomputing does not pile up rounding. The methods
 * are const and return a new record or a copy of this one.
 */
#include "common/models/installment_preview.h"

#include "helper/money.h"

#include <QRegularExpression>
#include <cmath>
#include <limits>

qint64 InstallmentPreview::wholeNumber(const JsonValue &value)
{
    // Integers are taken directly, since a detour through double would lose digits above 2^53.
    if (const std::optional<qint64> n = value.toInt64())
        return *n;
    if (value.isBool())
        return 0;
    const std::optional<double> number = JsonRead::doubleOfTextForm(value);
    if (!number)
        return 0;
    const double rounded = std::round(*number);
    // Amounts beyond 64 bits saturate instead of wrapping.
    constexpr double kLimit = 9223372036854775807.0; // rounds to 2^63
    // The bound itself must saturate too: 2^63 is one more than the largest qint64, and converting
    // it would be undefined.
    if (rounded >= kLimit)
        return std::numeric_limits<qint64>::max();
    if (rounded <= -kLimit)
        return std::numeric_limits<qint64>::min();
    return qint64(rounded);
}

InstallmentPreview InstallmentPreview::fromJson(const JsonValue &json)
{
    JsonRead::requireObject(json, "instalment offer");
    InstallmentPreview preview;
    const JsonValue available = json["available"];
    preview.available = available.toBool() || (available.isNumber() && available.toDouble() == 1);
    preview.reason = JsonRead::optTextForm(json, "reason");
    preview.percentage = JsonRead::optTextForm(json, "percentage").value_or(QStringLiteral("0"));
    preview.months = wholeNumber(json["months"]);
    preview.base_price = wholeNumber(json["base_price"]);
    preview.markup_amount = wholeNumber(json["markup_amount"]);
    preview.total_price = wholeNumber(json["total_price"]);
    preview.monthly_amount = wholeNumber(json["monthly_amount"]);
    preview.final_installment_amount = wholeNumber(json["final_installment_amount"]);
    preview.caption = JsonRead::optTextForm(json, "caption");
    return preview;
}

std::optional<qint64> InstallmentPreview::percentageScaled(const QString &percentage)
{
    const QStringList pieces = percentage.split(QLatin1Char('.'));
    bool ok = false;
    qint64 whole = pieces.at(0).toLongLong(&ok, 10);
    // The conversion fails both for text that is no integer and for one that is too large, so the
    // pattern tells them apart. An empty first piece, as in ".5", counts as 0 and the result is
    // 5000.
    if (!ok) {
        // A signed integer that does not fit is a percentage too large to work with, not 0.
        static const QRegularExpression integer(QStringLiteral("^\\s*[+-]?[0-9]+\\s*$"));
        if (integer.match(pieces.at(0)).hasMatch())
            return std::nullopt;
        whole = 0;
    }
    QString digits = pieces.size() > 1 ? pieces.at(1) : QString();
    // For "12.5" the piece "5" becomes "5000", and 12 * 10000 + 5000 gives 125000. A missing
    // fraction becomes "0000".
    digits = digits.leftJustified(4, QLatin1Char('0'), true);
    const qint64 fraction = digits.toLongLong(&ok, 10);
    qint64 scaled = 0;
    if (__builtin_mul_overflow(whole, qint64(10000), &scaled) || __builtin_add_overflow(scaled, ok ? fraction : 0, &scaled))
        return std::nullopt;
    return scaled;
}

InstallmentPreview InstallmentPreview::forBasePrice(double price) const
{
    if (!available || months <= 0 || !std::isfinite(price))
        return *this;
    const double rounded = std::round(price); // halves away from 0
    // 2^63 is the first double beyond qint64; every double below it converts exactly.
    constexpr double kBeyond = 9223372036854775808.0;
    // The bounds differ on purpose of range: -2^63 fits a qint64, 2^63 does not.
    if (rounded >= kBeyond || rounded < -kBeyond)
        return *this;
    return forWholeBase(qint64(rounded));
}

InstallmentPreview InstallmentPreview::forBasePrice(const Money &price) const
{
    if (!available || months <= 0)
        return *this;
    bool ok = false;
    const qint64 base = price.rounded(0).exactText().toLongLong(&ok, 10);
    return ok ? forWholeBase(base) : *this;
}

InstallmentPreview InstallmentPreview::forWholeBase(qint64 base) const
{
    // The months must be above 0 because the total is divided by them below.
    if (!available || months <= 0)
        return *this;
    const std::optional<qint64> scaled = percentageScaled(percentage);
    if (!scaled)
        return *this;
    // Each step is checked: an amount that does not fit leaves the backend's offer as it is.
    qint64 markup = 0;
    // The divisor 1000000 is 10000 for the scaling times 100 for percent, and 500000 is half of
    // it, which rounds a positive markup to the nearest unit. At 12.5 percent a base of 1004 gives
    // 125500000 + 500000, so the markup is 126.
    if (__builtin_mul_overflow(*scaled, base, &markup) || __builtin_add_overflow(markup, qint64(500000), &markup))
        return *this;
    markup /= 1000000; // truncated toward 0, as the backend does
    qint64 total = 0;
    if (__builtin_add_overflow(base, markup, &total))
        return *this;
    // A total of 1130 over 12 months gives 94 a month with 2 left over, so the last payment is 96,
    // and 11 * 94 + 96 is 1130 again.
    const qint64 monthly = total / months;
    qint64 remainder = total % months;
    if (remainder < 0)
        remainder += months; // the remainder of the backend's division is never negative
    qint64 last = 0;
    if (__builtin_add_overflow(monthly, remainder, &last))
        return *this;

    // Starts from an empty record, so the reason is not carried over.
    InstallmentPreview recomputed;
    recomputed.available = true;
    recomputed.percentage = percentage;
    recomputed.months = months;
    recomputed.caption = caption;
    recomputed.base_price = base;
    recomputed.markup_amount = markup;
    recomputed.total_price = total;
    recomputed.monthly_amount = monthly;
    recomputed.final_installment_amount = last;
    return recomputed;
}
