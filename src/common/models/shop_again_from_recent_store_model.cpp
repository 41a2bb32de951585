/*
 * Reads one product of a shop bought from before, keeping only the picture, the unit price and the
 * seller.
 */
#include "common/models/shop_again_from_recent_store_model.h"

ShopAgainFromRecentStoreModel ShopAgainFromRecentStoreModel::fromJson(const JsonValue &json)
{
    using namespace JsonRead;
    requireObject(json, "shop-again product");
    ShopAgainFromRecentStoreModel item;
    checkInt(json, "id");
    checkInt(json, "user_id");
    checkString(json, "name");
    checkString(json, "slug");
    checkString(json, "thumbnail");
    item.thumbnailFullUrl = optRecord<ImageFullUrl>(json, "thumbnail_full_url");
    item.unitPrice = requireMoney(json, "unit_price");
    // Required like the price, although the count is not kept; an answer has to carry it all the
    // same.
    requireIntOrText(json, "reviews_count");
    item.seller = optRecord<Seller>(json, "seller");
    return item;
}
