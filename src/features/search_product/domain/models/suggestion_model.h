#pragma once
#include "helper/json_reader.h"

#include <QString>
#include <optional>
#include <vector>

// One product a typed text may name.
struct Products
{
    std::optional<qint64> id;
    std::optional<QString> name;

    static Products fromJson(const JsonValue &json);
};

struct SuggestionModel
{
    // Absent when the answer has no "products".
    std::optional<std::vector<Products>> products;

    static SuggestionModel fromJson(const JsonValue &json);
};
