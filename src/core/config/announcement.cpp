/*
 * Requires a JSON object and reads its four texts as optionals, leaving the status and colours
 * uninterpreted for the reader.
 */
#include "core/config/announcement.h"

Announcement Announcement::fromJson(const JsonValue &json)
{
    JsonRead::requireObject(json, "announcement");
    Announcement a;
    a.status = JsonRead::optString(json, "status");
    a.color = JsonRead::optString(json, "color");
    a.text_color = JsonRead::optString(json, "text_color");
    a.announcement = JsonRead::optString(json, "announcement");
    return a;
}
