#include "features/wishlist/domain/models/wishlist_model.h"

using namespace JsonRead;

ProductFullInfo ProductFullInfo::fromJson(const JsonValue &json)
{
    requireObject(json, "wished product");
    ProductFullInfo info;
    info.id = optInt(json, "id");
    info.name = optString(json, "name");
    info.slug = optString(json, "slug");
    info.thumbnail_full_url = optRecord<ImageFullUrl>(json, "thumbnail_full_url");
    info.unit_price = requireMoney(json, "unit_price");
    info.discount = requireMoney(json, "discount");
    info.discount_type = optString(json, "discount_type");
    info.clearance_sale = optRecord<ClearanceSale>(json, "clearance_sale");

    // The rest of the product row is tested and not kept.
    for (const char *key : {"user_id", "brand_id", "min_qty", "refundable", "featured", "published", "current_stock",
                            "free_shipping", "status", "featured_status", "multiply_qty"})
        checkInt(json, key);
    for (const char *key : {"added_by", "product_type", "unit", "color_image", "thumbnail", "video_provider", "colors",
                            "attributes", "choice_options", "variation", "tax_type", "tax_model", "details",
                            "created_at", "updated_at", "meta_title", "meta_description", "meta_image", "code"})
        checkString(json, key);
    // Numbers the shop sends as texts: none of them is kept, so one that is missing or
    // holds no number does not cost the customer the entry (the list is read whole, and
    // one such row would otherwise empty every heart). A list or an object is still
    // refused.
    for (const char *key : {"purchase_price", "tax", "shipping_cost", "minimum_order_qty", "request_status",
                            "reviews_count", "variant_product"}) {
        const JsonValue v = find(json, key);
        if (v && (v.isArray() || v.isObject()))
            fail(key, "a number or its text");
    }
    return info;
}

WishlistModel WishlistModel::fromJson(const JsonValue &json)
{
    requireObject(json, "wishlist entry");
    WishlistModel entry;
    entry.product_id = optInt(json, "product_id");
    entry.product_full_info = optRecord<ProductFullInfo>(json, "product_full_info");
    checkInt(json, "id");
    checkInt(json, "customer_id");
    checkString(json, "created_at");
    checkString(json, "updated_at");
    return entry;
}
