#pragma once
#include "data/model/image_full_url.h"
#include "common/models/product.h"

#include <optional>

// One promotional picture and what a tap on it opens. The kind ("banner_type") is read
// by the controller from the element itself.
struct BannerModel
{
    std::optional<QString> resourceType; // "product", "category", "brand" or "shop"
    std::optional<qint64> resourceId;
    std::optional<QString> title;
    std::optional<QString> subTitle;
    std::optional<QString> buttonText;
    std::optional<QString> backgroundColor; // "#" and six hexadecimal digits
    std::optional<Product> product;
    std::optional<ImageFullUrl> photoFullUrl;

    static BannerModel fromJson(const JsonValue &json);
};
