#pragma once
#include "common/models/product.h"
#include "helper/json_reader.h"

#include <optional>
#include <vector>

// One restock request of the customer: a product, or one variant of it.
struct Data
{
    std::optional<qint64> id; // what a deletion names
    std::optional<qint64> product_id;
    std::optional<QString> variant; // empty or absent: the product as a whole
    std::optional<QString> created_at;
    std::optional<QString> updated_at;
    std::optional<QString> fcm_topic;
    std::optional<qint64> restock_product_customers_count;
    std::optional<Product> product;

    // Every key holds its type or null; anything else fails the read.
    static Data fromJson(const JsonValue &json);
    // The first seven keys, in order; not the product.
    Json toJson() const;
};

// One page of the customer's restock requests.
struct RestockProductModel
{
    std::optional<std::vector<Data>> data; // none when "data" is absent or null
    qint64 total_size = 0;
    // The shop sends both numbers as text; a JSON number fails the read.
    std::optional<QString> limit;
    std::optional<QString> offset;

    static RestockProductModel fromJson(const JsonValue &json);
    Json toJson() const;

    // "offset" as a page number; none when it is absent or no number.
    std::optional<int> offsetNumber() const;
};
