#pragma once
#include "common/models/product.h"
#include "helper/json_reader.h"

#include <optional>
#include <vector>

// One entry of the customer's compare list.
struct CompareLists
{
    std::optional<qint64> id; // what a replacement names
    std::optional<qint64> product_id;
    std::optional<Product> product;

    static CompareLists fromJson(const JsonValue &json);
};

// The customer's compare list as the shop answers it.
struct CompareModel
{
    // Absent when the answer has no "compare_lists".
    std::optional<std::vector<CompareLists>> compare_lists;

    static CompareModel fromJson(const JsonValue &json);
};

// One product attribute of the shop (a size, a colour, a material).
struct AttributeModel
{
    std::optional<QString> name;

    static AttributeModel fromJson(const JsonValue &json);
};
