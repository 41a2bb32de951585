#pragma once
#include "features/product_details/domain/models/variation.h"
#include <optional>
#include <vector>

// The lowest and highest price of a product; `end` is absent when there is no range.
struct PriceRange
{
    std::optional<double> start;
    std::optional<double> end;

    bool operator==(const PriceRange &) const = default;
};

class ProductHelper final
{
public:
    // From the variations' prices when there are any (variations without a price are
    // left out), else the unit price alone.
    static PriceRange getProductPriceRange(std::optional<double> unitPrice,
                                           const std::optional<std::vector<Variation>> &variation);

    // Any product-details record with `unit_price` and `variation`; none gives no prices.
    template<typename ProductDetails>
    static PriceRange getProductPriceRange(const ProductDetails *product)
    {
        if (!product)
            return {};
        return getProductPriceRange(product->unit_price, product->variation);
    }
};
