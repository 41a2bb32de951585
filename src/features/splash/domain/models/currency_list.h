#pragma once
#include "helper/json_reader.h"

// One currency the shop offers. Prices arrive in the "USD" entry; the exchange rate
// says how many units of this currency one unit of the shop's base is worth.
struct CurrencyList
{
    std::optional<qint64> id;
    std::optional<QString> name;
    std::optional<QString> symbol;
    std::optional<QString> code;
    std::optional<bool> status;
    std::optional<double> exchange_rate;

    static CurrencyList fromJson(const JsonValue &json);
};
