/*
 * Reads two groups of addresses from the configuration, keeping two picture addresses and dropping
 * the rest after a type check.
 */
#include "core/config/base_urls.h"

BaseUrls BaseUrls::fromJson(const JsonValue &json)
{
    JsonRead::requireObject(json, "base_urls");
    BaseUrls urls;
    // The results are discarded on purpose: without these calls a key of the wrong type would go
    // unchecked.
    for (const char *dropped : {"product_image_url", "product_thumbnail_url", "digital_product_url", "brand_image_url",
                                "customer_image_url", "banner_image_url", "category_image_url", "review_image_url",
                                "seller_image_url"})
        JsonRead::optString(json, dropped);
    urls.shop_image_url = JsonRead::optString(json, "shop_image_url");
    JsonRead::optString(json, "notification_image_url");
    urls.delivery_man_image_url = JsonRead::optString(json, "delivery_man_image_url");
    return urls;
}

StaticUrls StaticUrls::fromJson(const JsonValue &json)
{
    JsonRead::requireObject(json, "static_urls");
    for (const char *dropped : {"contact_us", "brands", "categories", "customer_account"})
        JsonRead::optString(json, dropped);
    // The struct has no fields, so the call matters only for its checks.
    return {};
}
