/*
 * Holds a tag's text, empty when the entry had none.
 */
#pragma once
#include "helper/json_reader.h"

struct PopularTags
{
    std::optional<QString> tag;

    static PopularTags fromJson(const JsonValue &json);
};
