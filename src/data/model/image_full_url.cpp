/*
 * Reads, checks and writes one image reference; a path emptied on reading stays empty, so writing
 * the record out does not restore it.
 */
#include "data/model/image_full_url.h"
#include "helper/json_full.h"

ImageFullUrl ImageFullUrl::fromJson(const JsonValue &json)
{
    JsonRead::requireObject(json, "image");
    ImageFullUrl image;
    image.key = JsonRead::optString(json, "key");
    image.path = JsonRead::optString(json, "path");
    image.status = JsonRead::optInt(json, "status");
    // An absent status also differs from 200, so a path that came without one becomes an empty
    // string too.
    if (image.status != 200)
        image.path = QString();
    return image;
}

void ImageFullUrl::check(const JsonValue &json)
{
    JsonRead::requireObject(json, "image");
    JsonRead::checkString(json, "key");
    JsonRead::checkString(json, "path");
    JsonRead::checkInt(json, "status");
}

Json ImageFullUrl::toJson() const
{
    Json j = Json::object();
    j["key"] = JsonRead::str(key);
    j["path"] = JsonRead::str(path);
    j["status"] = JsonRead::opt(status);
    return j;
}
