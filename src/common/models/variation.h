#pragma once
#include "helper/json_reader.h"
#include "helper/money.h"

// One variant of a product (a combination of colour and options) with its own price and
// stock. The product list, the product page and the cart all read it; a variant without
// a price cannot be sold, so the price is required.
struct Variation
{
    std::optional<QString> type; // the variant key, such as "Red-XL-CottonBlend"
    Money price;
    std::optional<qint64> qty; // the variant's stock

    static Variation fromJson(const JsonValue &json);
};
