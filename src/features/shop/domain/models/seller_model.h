#pragma once
#include "common/models/seller.h"

#include <vector>

// One page of a seller list ("top", "new", "all").
struct SellerModel
{
    std::optional<qint64> totalSize;
    std::optional<qint64> offset; // the page this answers, from 1
    // None when the answer has no "sellers", which is not an empty page.
    std::optional<std::vector<Seller>> sellers;

    static SellerModel fromJson(const JsonValue &json);
};
