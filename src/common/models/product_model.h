#pragma once
#include "common/models/product.h"

// One page of a product list. Its holder may append a further page's products and take
// over that page's offset and total size.
struct ProductModel
{
    std::optional<qint64> total_size; // products on the server for this query
    qint64 offset = 0;                // the page the server answered, from 1
    std::optional<double> min_price;
    std::optional<double> max_price;
    // Absent when the answer has none, which is not the same as an empty page.
    std::optional<std::vector<Product>> products;

    static ProductModel fromJson(const JsonValue &json);
};
