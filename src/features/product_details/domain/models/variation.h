#pragma once
#include "helper/json_reader.h"

// One variation of a product (a colour or size combination) with its own price.
struct Variation
{
    std::optional<QString> type;
    std::optional<double> price;
    std::optional<qint64> qty;

    static Variation fromJson(const JsonValue &json);
};
