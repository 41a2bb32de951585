#pragma once
#include "data/model/image_full_url.h"
#include "helper/json_reader.h"

#include <optional>
#include <vector>

// Every category record of the backend (each level of the tree, the find-what-you-need
// tiles) carries these keys; none is shown, each is type-checked.
namespace CategoryRecordKeys {
void check(const JsonValue &json);
}

// The lowest level of the category tree.
struct SubSubCategory
{
    std::optional<qint64> id;
    std::optional<QString> name;

    static SubSubCategory fromJson(const JsonValue &json);
};

// A category's sub-category; the tick is the filter dialogs' and never read.
struct SubCategory
{
    std::optional<qint64> id;
    std::optional<QString> name;
    // None when the backend sent no list: treat as having no sub-sub-categories.
    std::optional<std::vector<SubSubCategory>> childes;
    bool isChecked = false;

    static SubCategory fromJson(const JsonValue &json);
};

// One top-level category of the tree.
struct CategoryModel
{
    std::optional<qint64> id;
    std::optional<QString> name;
    std::optional<std::vector<SubCategory>> childes;
    bool isChecked = false;
    std::optional<ImageFullUrl> icon;

    static CategoryModel fromJson(const JsonValue &json);
};
