#pragma once
#include "helper/json_reader.h"

// Where the backend keeps shop and delivery-man pictures; the other address keys
// are checked for their type and dropped.
struct BaseUrls
{
    std::optional<QString> shop_image_url;
    std::optional<QString> delivery_man_image_url;

    static BaseUrls fromJson(const JsonValue &json);
};

// Read only to check its shape; nothing of it is kept.
struct StaticUrls
{
    static StaticUrls fromJson(const JsonValue &json);
};
