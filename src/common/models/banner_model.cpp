/*
 * Reads one promotional banner, keeping just the fields needed to draw it and to follow a tap.
 * Keys the record has no field for go through the check calls, whose results are not stored, while
 * the kept ones are read as optionals.
 */
#include "common/models/banner_model.h"

BannerModel BannerModel::fromJson(const JsonValue &json)
{
    using namespace JsonRead;
    requireObject(json, "banner");
    BannerModel banner;
    // A key that is to be kept needs a field and an opt call in place of its check.
    checkInt(json, "id");
    checkString(json, "photo");
    checkString(json, "banner_type");
    checkInt(json, "published");
    checkString(json, "created_at");
    checkString(json, "updated_at");
    checkString(json, "url");
    banner.resourceType = optString(json, "resource_type");
    banner.resourceId = optInt(json, "resource_id");
    banner.title = optString(json, "title");
    banner.subTitle = optString(json, "sub_title");
    banner.buttonText = optString(json, "button_text");
    banner.backgroundColor = optString(json, "background_color");
    banner.product = optRecord<Product>(json, "product");
    banner.photoFullUrl = optRecord<ImageFullUrl>(json, "photo_full_url");
    return banner;
}
