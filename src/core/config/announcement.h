#pragma once
#include "helper/json_reader.h"

// The home screen's announcement bar. The status is text ("1"), not a number.
struct Announcement
{
    std::optional<QString> status;
    std::optional<QString> color;
    std::optional<QString> text_color;
    std::optional<QString> announcement;

    static Announcement fromJson(const JsonValue &json);
};
