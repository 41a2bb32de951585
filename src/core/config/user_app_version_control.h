#pragma once
#include "helper/json_reader.h"

// One platform's version rule: the update screen sends the user to `link`.
struct ForAndroid
{
    qint64 status = 0;
    std::optional<QString> version;
    std::optional<QString> link;

    static ForAndroid fromJson(const JsonValue &json);
    Json toJson() const;
};

struct UserAppVersionControl
{
    std::optional<ForAndroid> for_android;
    std::optional<ForAndroid> for_ios;

    static UserAppVersionControl fromJson(const JsonValue &json);
    Json toJson() const;
};
