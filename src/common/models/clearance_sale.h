#pragma once
#include "helper/json_reader.h"
#include "helper/money.h"

// A product's clearance-sale offer. When its amount is above 0 it takes the place of the
// product's own discount (see ProductPricing).
struct ClearanceSale
{
    std::optional<qint64> id;
    std::optional<QString> added_by;
    std::optional<qint64> product_id;
    std::optional<qint64> setup_id;
    std::optional<qint64> user_id;
    std::optional<qint64> shop_id;
    std::optional<qint64> is_active;
    std::optional<QString> discount_type; // "percentage" or "flat"
    // A number or its text; a text that holds no number leaves the offer without amount.
    std::optional<Money> discount_amount;
    std::optional<QString> created_at;
    std::optional<QString> updated_at;

    static ClearanceSale fromJson(const JsonValue &json);
    // The eleven keys in the order above; empty fields as null.
    Json toJson() const;
};
