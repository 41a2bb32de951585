/*
 * Reads and writes the map's starting point, keeping both coordinates as text, so nothing here
 * checks that they are numbers or in range.
 */
#include "core/config/default_location.h"
#include "helper/json_full.h"

DefaultLocation DefaultLocation::fromJson(const JsonValue &json)
{
    JsonRead::requireObject(json, "default_location");
    DefaultLocation location;
    location.lat = JsonRead::optString(json, "lat");
    location.lng = JsonRead::optString(json, "lng");
    return location;
}

Json DefaultLocation::toJson() const
{
    Json j = Json::object();
    j["lat"] = JsonRead::str(lat);
    j["lng"] = JsonRead::str(lng);
    return j;
}
