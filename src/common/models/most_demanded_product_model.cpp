/*
 * Reads the fashion home's most-demanded product from one JSON object. Keys the record does not
 * hold are checked for their type only.
 */
#include "common/models/most_demanded_product_model.h"

MostDemandedProductModel MostDemandedProductModel::fromJson(const JsonValue &json)
{
    using namespace JsonRead;
    requireObject(json, "most demanded product");
    MostDemandedProductModel model;
    checkInt(json, "id");
    checkString(json, "banner");
    model.productId = optInt(json, "product_id");
    checkInt(json, "status");
    checkString(json, "created_at");
    checkString(json, "updated_at");
    model.slug = optString(json, "slug");
    // The counters fall back to 0, so a missing count cannot be told from a real 0, whereas the
    // product id and slug stay empty.
    model.reviewCount = optInt(json, "review_count").value_or(0);
    model.orderCount = optInt(json, "order_count").value_or(0);
    model.deliveryCount = optInt(json, "delivery_count").value_or(0);
    model.wishlistCount = optInt(json, "wishlist_count").value_or(0);
    model.bannerFullUrl = optRecord<ImageFullUrl>(json, "banner_full_url");
    return model;
}
