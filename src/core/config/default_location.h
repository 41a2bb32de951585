#pragma once
#include "helper/json_reader.h"

// The map's starting point; the backend sends the coordinates as text.
struct DefaultLocation
{
    std::optional<QString> lat;
    std::optional<QString> lng;

    static DefaultLocation fromJson(const JsonValue &json);
    Json toJson() const;
};
