/*
 * Reads and writes the version rules for the two mobile platforms. Both use the ForAndroid type,
 * so a change to it affects the iOS rule as well. A platform's rule may be missing, but one that
 * is there must carry a status.
 */
#include "core/config/user_app_version_control.h"
#include "helper/json_full.h"

ForAndroid ForAndroid::fromJson(const JsonValue &json)
{
    JsonRead::requireObject(json, "version rule");
    ForAndroid rule;
    // A rule without a status is no rule.
    const std::optional<qint64> status = JsonRead::optIntOrText(json, "status");
    // The dereference below relies on fail not returning. Because failures spread outwards, one
    // rule without a status fails the whole configuration.
    if (!status)
        JsonRead::fail("status", "present");
    rule.status = *status;
    rule.version = JsonRead::optString(json, "version");
    rule.link = JsonRead::optString(json, "link");
    return rule;
}

Json ForAndroid::toJson() const
{
    Json j = Json::object();
    j["status"] = status;
    j["version"] = JsonRead::str(version);
    j["link"] = JsonRead::str(link);
    return j;
}

UserAppVersionControl UserAppVersionControl::fromJson(const JsonValue &json)
{
    JsonRead::requireObject(json, "user_app_version_control");
    UserAppVersionControl control;
    control.for_android = JsonRead::optRecord<ForAndroid>(json, "for_android");
    // Absent stays empty, which does not trigger the status check.
    control.for_ios = JsonRead::optRecord<ForAndroid>(json, "for_ios");
    return control;
}

Json UserAppVersionControl::toJson() const
{
    Json j = Json::object();
    // Leaving an absent rule out matters here: an empty object in its place would fail on reading
    // for want of a status.
    if (for_android)
        j["for_android"] = for_android->toJson();
    if (for_ios)
        j["for_ios"] = for_ios->toJson();
    return j;
}
