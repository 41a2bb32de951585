/*
 * Reads one popular tag, keeping its text and only checking the types of the id and timestamps.
 */
#include "core/config/popular_tags.h"

PopularTags PopularTags::fromJson(const JsonValue &json)
{
    JsonRead::requireObject(json, "popular tag");
    PopularTags t;
    JsonRead::optInt(json, "id");
    t.tag = JsonRead::optString(json, "tag");
    JsonRead::optString(json, "created_at");
    JsonRead::optString(json, "updated_at");
    return t;
}
