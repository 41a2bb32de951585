/*
 * Reads an instalment offer from JSON and holds the number rule that the plan records use too.
 * wholeNumber tries the exact integer first, then the value's text form as a double, and ends at 0
 * when neither gives a number.
 */
#include "features/installment/domain/models/installment_preview.h"

#include <cmath>
#include <limits>

qint64 InstallmentPreview::wholeNumber(const JsonValue &value)
{
    // Integers leave here without passing through a double, which holds whole numbers exactly only
    // up to 2^53: 9007199254740993 would come out as 9007199254740992.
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
    // Equality counts as too large, since 2^63 is one more than the largest qint64 and converting
    // such a double to qint64 is undefined.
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
    // The number test lets a 1 sent in place of true count as available.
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
