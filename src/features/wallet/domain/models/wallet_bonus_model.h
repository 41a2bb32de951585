#pragma once
#include "helper/json_reader.h"
#include "helper/money.h"

#include <optional>
#include <vector>

// One add-fund offer: a bonus the shop grants for topping the wallet up.
struct BonusList
{
    std::optional<qint64> id;
    std::optional<QString> title;
    std::optional<QString> description;
    // "fixed": the bonus is money; anything else: a percentage.
    std::optional<QString> bonus_type;
    Money bonus_amount;
    Money min_add_money_amount;
    Money max_bonus_amount;
    std::optional<QString> start_date_time;
    // "yyyy-MM-ddTHH:mm:ss"; the card shows it when present.
    std::optional<QString> end_date_time;
    bool is_active = false;
    std::optional<QString> created_at;
    std::optional<QString> updated_at;

    bool isFixed() const { return bonus_type == QLatin1String("fixed"); }

    static BonusList fromJson(const JsonValue &json);
};

// The shop's add-fund offers.
struct WalletBonusModel
{
    // None when the answer has no list.
    std::optional<std::vector<BonusList>> bonus_list;

    bool hasOffers() const { return bonus_list && !bonus_list->empty(); }

    static WalletBonusModel fromJson(const JsonValue &json);
};
