#pragma once
#include "helper/json_reader.h"

// The backend's reference to one image. The path is emptied unless the status is 200,
// so a view never sees the address of an image the backend marks unavailable.
struct ImageFullUrl
{
    std::optional<QString> key;
    std::optional<QString> path;
    std::optional<qint64> status;

    static ImageFullUrl fromJson(const JsonValue &json);
    // Fails where fromJson would, for a reference that is not kept (JsonRead::checkRecord).
    static void check(const JsonValue &json);
    Json toJson() const;
    QString pathOrEmpty() const { return path.value_or(QString()); }
};
