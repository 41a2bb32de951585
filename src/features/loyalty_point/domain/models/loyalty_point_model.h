#pragma once
#include "helper/json_reader.h"
#include "helper/money.h"

#include <optional>
#include <vector>

// One point transaction of the customer: points in (credit) or out (debit).
struct LoyaltyPointList
{
    std::optional<qint64> id;
    std::optional<qint64> user_id;
    std::optional<QString> transaction_id;
    std::optional<qint64> credit;
    std::optional<qint64> debit;
    // The point balance after it; not shown.
    Money balance;
    std::optional<QString> reference;
    // A translation key naming the kind ("order_place", "point_to_wallet"...).
    std::optional<QString> transaction_type;
    std::optional<QString> created_at;
    std::optional<QString> updated_at;

    // Points in: a credit of 1 or more; anything else is points out.
    bool isCredit() const { return credit.value_or(0) >= 1; }

    // Integers take JSON integers only; "balance" is a required number.
    static LoyaltyPointList fromJson(const JsonValue &json);
    Json toJson() const;
};

// A page of the point history as the backend answers it.
struct LoyaltyPointModel
{
    std::optional<qint64> limit;
    std::optional<qint64> offset;
    // Any number, cut to its whole part (12.7 is 12).
    std::optional<qint64> total_loyalty_point;
    // None when the answer has none (drawn as still loading), which is not an empty one.
    std::optional<std::vector<LoyaltyPointList>> loyalty_point_list;

    static LoyaltyPointModel fromJson(const JsonValue &json);
    // The same keys; the list only when present.
    Json toJson() const;
};
