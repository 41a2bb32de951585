#pragma once
#include "helper/json_reader.h"
#include "helper/money.h"

#include <optional>

// What a refund of one order line would pay back. The six amounts are required JSON
// numbers (an answer without one, or with a text, does not read); they are exact.
struct Refund
{
    Money product_price; // the unit price
    std::optional<qint64> quntity; // (sic) the line's quantity
    Money product_total_discount;
    Money product_total_tax;
    Money subtotal;
    Money coupon_discount; // the line's share of the order's coupon
    Money refund_amount;   // what the refund pays; sent back as the request's amount

    static Refund fromJson(const JsonValue &json);
    Json toJson() const;
};

// The answer to "what would a refund of this line pay".
struct RefundInfoModel
{
    std::optional<bool> already_requested;
    std::optional<bool> expired;
    // None when the answer holds no quote (absent or null).
    std::optional<Refund> refund;

    static RefundInfoModel fromJson(const JsonValue &json);
    // "refund" only when there is one.
    Json toJson() const;
};
