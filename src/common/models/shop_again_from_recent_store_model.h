#pragma once
#include "common/models/seller.h"
#include "helper/money.h"

// One product of a shop the customer bought from before.
struct ShopAgainFromRecentStoreModel
{
    std::optional<ImageFullUrl> thumbnailFullUrl;
    Money unitPrice; // required, a JSON number
    std::optional<Seller> seller;

    static ShopAgainFromRecentStoreModel fromJson(const JsonValue &json);
};
