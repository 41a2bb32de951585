#pragma once
#include "helper/json_reader.h"
#include "helper/money.h"

// One currency the shop offers. Prices arrive in the "USD" entry; the exchange rate
// says how many units of this currency one unit of the shop's base is worth.
struct CurrencyList
{
    std::optional<qint64> id;
    std::optional<QString> name;
    std::optional<QString> symbol;
    std::optional<QString> code;
    std::optional<bool> status;
    std::optional<Money> exchange_rate;

    static CurrencyList fromJson(const JsonValue &json);
};
