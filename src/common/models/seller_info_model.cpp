/*
 * Reads the header of an open shop as three nested records: the model holds an optional seller,
 * which holds an optional shop, and optRecord leads from each level to the next. The closing and
 * vacation flags and the minimum order amount get defaults, while most other values stay optional
 * for the caller to test.
 */
#include "common/models/seller_info_model.h"

SellerInfoShop SellerInfoShop::fromJson(const JsonValue &json)
{
    using namespace JsonRead;
    requireObject(json, "shop");
    SellerInfoShop shop;
    shop.id = optInt(json, "id");
    // The shop's own id may be missing, but the seller's id is required and kept as an integer, so
    // "7" is stored as 7.
    shop.sellerId = requireIntOrText(json, "seller_id");
    shop.name = optString(json, "name");
    shop.address = optString(json, "address");
    shop.contact = optString(json, "contact");
    shop.image = optString(json, "image");
    shop.createdAt = optString(json, "created_at");
    shop.updatedAt = optString(json, "updated_at");
    shop.banner = optString(json, "banner");
    // An unset flag becomes false, so a shop that was sent without it counts as open.
    shop.temporaryClose = optBool(json, "temporary_close").value_or(false);
    shop.vacationEndDate = optString(json, "vacation_end_date");
    shop.vacationStartDate = optString(json, "vacation_start_date");
    shop.vacationStatus = optBool(json, "vacation_status").value_or(false);
    shop.imageFullUrl = optRecord<ImageFullUrl>(json, "image_full_url");
    shop.bannerFullUrl = optRecord<ImageFullUrl>(json, "banner_full_url");
    return shop;
}

SellerInfoSeller SellerInfoSeller::fromJson(const JsonValue &json)
{
    using namespace JsonRead;
    requireObject(json, "seller");
    SellerInfoSeller seller;
    seller.id = optInt(json, "id");
    seller.fName = optString(json, "f_name");
    seller.lName = optString(json, "l_name");
    seller.phone = optString(json, "phone");
    seller.image = optString(json, "image");
    // A seller may come without a shop, so test this before reading a shop field.
    seller.shop = optRecord<SellerInfoShop>(json, "shop");
    return seller;
}

SellerInfoModel SellerInfoModel::fromJson(const JsonValue &json)
{
    using namespace JsonRead;
    requireObject(json, "shop header");
    SellerInfoModel info;
    info.seller = optRecord<SellerInfoSeller>(json, "seller");
    info.avgRating = optScalarText(json, "avg_rating");
    info.totalReview = optInt(json, "total_review");
    info.totalOrder = optInt(json, "total_order");
    info.totalProduct = optInt(json, "total_product");
    // An absent amount becomes 0, so the record cannot tell "no minimum sent" from a minimum of 0.
    info.minimumOrderAmount = optMoneyOrText(json, "minimum_order_amount").value_or(0);
    return info;
}
