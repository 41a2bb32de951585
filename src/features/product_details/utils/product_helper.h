#pragma once
#include "features/product_details/domain/models/product_details_model.h"

#include <optional>

// The lowest and highest price of a product; `end` is absent when there is no range.
struct PriceRange
{
    std::optional<Money> start;
    std::optional<Money> end;

    bool operator==(const PriceRange &) const = default;
};

class ProductHelper final
{
public:
    // From the variations' prices when there are any, else the unit price alone; no
    // product gives no prices.
    static PriceRange getProductPriceRange(const ProductDetailsModel *product);
};
