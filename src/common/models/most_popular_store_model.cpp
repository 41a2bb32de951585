/*
 * Reads one entry of the more-stores list with everything nested in it: images, storage rows,
 * coupons and the seller, who has an image and storage rows of their own. Each record reads its
 * own object and the store's fromJson ties them together through optRecord and optRecords. Keys
 * without a field are checked for their type and dropped. The readers differ in strictness from
 * key to key, so swapping one changes which answers are accepted.
 */
#include "common/models/most_popular_store_model.h"

ThumbnailFullUrl ThumbnailFullUrl::fromJson(const JsonValue &json)
{
    using namespace JsonRead;
    requireObject(json, "image");
    ThumbnailFullUrl image;
    image.key = optString(json, "key");
    image.path = optString(json, "path");
    // Stored beside the path without affecting it; a caller that cares about the status has to
    // test it.
    image.status = optInt(json, "status");
    return image;
}

Storage Storage::fromJson(const JsonValue &json)
{
    using namespace JsonRead;
    requireObject(json, "storage");
    Storage row;
    row.id = optInt(json, "id");
    row.dataType = optString(json, "data_type");
    // The row's own id is a number, but the id it refers to is read as text.
    row.dataId = optString(json, "data_id");
    row.key = optString(json, "key");
    row.value = optString(json, "value");
    checkString(json, "created_at");
    checkString(json, "updated_at");
    return row;
}

StoreCouponList StoreCouponList::fromJson(const JsonValue &json)
{
    using namespace JsonRead;
    requireObject(json, "coupon");
    StoreCouponList coupon;
    coupon.id = optInt(json, "id");
    checkString(json, "added_by");
    checkString(json, "coupon_type");
    checkString(json, "coupon_bearer");
    coupon.sellerId = optInt(json, "seller_id");
    checkInt(json, "customer_id");
    coupon.title = optString(json, "title");
    coupon.code = optString(json, "code");
    coupon.startDate = optString(json, "start_date");
    coupon.expireDate = optString(json, "expire_date");
    // The coupon's amounts are read as whole numbers, unlike the seller's minimum order amount,
    // which is read leniently as Money.
    coupon.minPurchase = optInt(json, "min_purchase");
    coupon.maxDiscount = optInt(json, "max_discount");
    coupon.discount = optInt(json, "discount");
    coupon.discountType = optString(json, "discount_type");
    coupon.status = optInt(json, "status");
    checkString(json, "created_at");
    checkString(json, "updated_at");
    coupon.limit = optInt(json, "limit");
    return coupon;
}

MoreStoreSeller MoreStoreSeller::fromJson(const JsonValue &json)
{
    using namespace JsonRead;
    requireObject(json, "seller");
    MoreStoreSeller seller;
    seller.id = optInt(json, "id");
    seller.fName = optString(json, "f_name");
    seller.lName = optString(json, "l_name");
    // These keys are all expected as text, including "status", which is a number in the coupon and
    // image records. A key belongs in this list only if the backend sends it as text.
    for (const char *key : {"phone", "image", "email", "status", "created_at", "updated_at", "bank_name", "branch",
                            "account_no", "gst", "app_language"})
        checkString(json, key);
    checkInt(json, "sales_commission_percentage");
    seller.posStatus = optInt(json, "pos_status");
    // The lenient reader leaves this empty when the value holds no number; the free-delivery
    // threshold below goes through the integer reader instead.
    seller.minimumOrderAmount = optLenientMoney(json, "minimum_order_amount");
    seller.freeDeliveryStatus = optInt(json, "free_delivery_status");
    seller.freeDeliveryOverAmount = optInt(json, "free_delivery_over_amount");
    checkInt(json, "orders_count");
    seller.imageFullUrl = optRecord<ThumbnailFullUrl>(json, "image_full_url");
    seller.storage = optRecords<Storage>(json, "storage");
    return seller;
}

MostPopularStoreModel MostPopularStoreModel::fromJson(const JsonValue &json)
{
    using namespace JsonRead;
    requireObject(json, "store");
    MostPopularStoreModel store;
    store.id = optInt(json, "id");
    store.sellerId = optInt(json, "seller_id");
    store.name = optString(json, "name");
    // The plain image names are only checked. The pictures the record keeps come from the matching
    // "_full_url" keys further down.
    for (const char *key : {"slug", "address", "contact", "image", "bottom_banner", "offer_banner"})
        checkString(json, key);
    store.vacationStartDate = optString(json, "vacation_start_date");
    store.vacationEndDate = optString(json, "vacation_end_date");
    checkString(json, "vacation_note");
    // The two flags here use the boolean reader, while "is_vacation_mode_now" below is an integer,
    // so the readers are not interchangeable.
    store.vacationStatus = optBool(json, "vacation_status");
    store.temporaryClose = optBool(json, "temporary_close");
    for (const char *key : {"created_at", "updated_at", "banner"})
        checkString(json, key);
    store.productsCount = optInt(json, "products_count");
    store.ordersCount = optInt(json, "orders_count");
    store.couponList = optRecords<StoreCouponList>(json, "coupon_list");
    // The average and the positive share may have decimals and are read leniently as doubles; the
    // counts around them go through the integer reader.
    store.averageRating = optLenientDouble(json, "average_rating");
    store.reviewCount = optInt(json, "review_count");
    store.totalRating = optInt(json, "total_rating");
    store.positiveReview = optLenientDouble(json, "positive_review");
    store.isVacationModeNow = optInt(json, "is_vacation_mode_now");
    store.imageFullUrl = optRecord<ThumbnailFullUrl>(json, "image_full_url");
    store.bottomBannerFullUrl = optRecord<ThumbnailFullUrl>(json, "bottom_banner_full_url");
    // OfferBannerFullUrl is an alias of ThumbnailFullUrl, so this banner is read by the same code
    // as the other images.
    store.offerBannerFullUrl = optRecord<OfferBannerFullUrl>(json, "offer_banner_full_url");
    store.bannerFullUrl = optRecord<ThumbnailFullUrl>(json, "banner_full_url");
    // These are the store's own rows; the seller's rows are read separately, inside the seller
    // record.
    store.storage = optRecords<Storage>(json, "storage");
    store.seller = optRecord<MoreStoreSeller>(json, "seller");
    return store;
}
