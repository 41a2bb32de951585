/*
 * Reads a page of coupons and the coupons on it, each with its seller's record if one was sent.
 * Several reads drop their result: the key is still put through its reader, but no field holds it.
 * Removing such a line would change which answers are accepted, not what is shown.
 */
#include "common/models/coupon_model.h"

Coupons Coupons::fromJson(const JsonValue &json)
{
    JsonRead::requireObject(json, "coupon");
    Coupons coupon;
    JsonRead::optInt(json, "id");
    JsonRead::optString(json, "added_by");
    coupon.couponType = JsonRead::optString(json, "coupon_type");
    JsonRead::optString(json, "coupon_bearer");
    JsonRead::optString(json, "title");
    coupon.code = JsonRead::optString(json, "code");
    coupon.sellerId = JsonRead::optInt(json, "seller_id");
    // Unlike the id, this may be a number or a text.
    JsonRead::optIntOrText(json, "limit");
    coupon.seller = JsonRead::optRecord<Seller>(json, "seller");
    JsonRead::optString(json, "expire_date");
    coupon.plainExpireDate = JsonRead::optString(json, "plain_expire_date");
    coupon.discount = JsonRead::optMoney(json, "discount");
    coupon.minPurchase = JsonRead::optMoney(json, "min_purchase");
    coupon.discountType = JsonRead::optString(json, "discount_type");
    JsonRead::optIntOrText(json, "order_count");
    return coupon;
}

CouponItemModel CouponItemModel::fromJson(const JsonValue &json)
{
    JsonRead::requireObject(json, "coupon page");
    CouponItemModel page;
    JsonRead::optInt(json, "total_size");
    JsonRead::optInt(json, "limit");
    JsonRead::optInt(json, "offset");
    // The paging numbers above are not kept, so a caller cannot learn the total from this record.
    page.coupons = JsonRead::optRecords<Coupons>(json, "coupons");
    return page;
}
