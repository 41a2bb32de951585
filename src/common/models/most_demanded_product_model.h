#pragma once
#include "data/model/image_full_url.h"
#include "helper/json_reader.h"

#include <optional>

// The most-demanded product of the fashion home: its banner, the product it leads to
// and its counters.
struct MostDemandedProductModel
{
    std::optional<ImageFullUrl> bannerFullUrl;
    std::optional<qint64> productId;
    std::optional<QString> slug;
    qint64 reviewCount = 0;
    qint64 orderCount = 0;
    qint64 deliveryCount = 0;
    qint64 wishlistCount = 0;

    static MostDemandedProductModel fromJson(const JsonValue &json);
};
