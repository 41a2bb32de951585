#pragma once
#include "helper/json_reader.h"

// One file variant of a digital product (an extension and one of its values), with its
// own price. The product page and the order details read it.
struct DigitalVariation
{
    std::optional<qint64> id;
    std::optional<qint64> product_id;
    std::optional<QString> variant_key; // the extension key, "-", one of its values: "pdf-Illustrated"
    std::optional<QString> sku;
    std::optional<qint64> price; // whole units; a decimal price fails the read
    std::optional<QString> file;
    std::optional<QString> created_at;
    std::optional<QString> updated_at;

    static DigitalVariation fromJson(const JsonValue &json);
    Json toJson() const;
};
