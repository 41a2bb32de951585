#pragma once
#include "data/model/image_full_url.h"
#include "common/models/clearance_sale.h"
#include "helper/json_reader.h"

// The wished product as the shop stores it: what the wishlist's rows show of it.
struct ProductFullInfo
{
    std::optional<qint64> id;
    std::optional<QString> name;
    std::optional<QString> slug;
    std::optional<ImageFullUrl> thumbnail_full_url;
    Money unit_price;
    Money discount;
    std::optional<QString> discount_type; // "amount", "flat", "percent" or "percentage"
    std::optional<ClearanceSale> clearance_sale;

    // Fails without "unit_price" and "discount" as numbers, or on a key of the wrong type.
    static ProductFullInfo fromJson(const JsonValue &json);
};

// One entry of the customer's wishlist.
struct WishlistModel
{
    std::optional<qint64> product_id;
    std::optional<ProductFullInfo> product_full_info;

    static WishlistModel fromJson(const JsonValue &json);
};
