/*
 * Finds the price span of a product in one pass over its variations, falling back to the unit
 * price.
 */
#include "features/product_details/utils/product_helper.h"

#include <algorithm>

PriceRange ProductHelper::getProductPriceRange(const ProductDetailsModel *product)
{
    if (!product)
        return {};
    if (!product->variation || product->variation->empty())
        return PriceRange{product->unit_price, std::nullopt};
    const auto [lowest, highest] = std::minmax_element(
        product->variation->begin(), product->variation->end(),
        [](const Variation &a, const Variation &b) { return a.price < b.price; });
    PriceRange range{lowest->price, std::nullopt};
    // Variations at 10, 12 and 15 give 10 to 15; equal prices leave the end absent.
    if (lowest->price < highest->price)
        range.end = highest->price;
    return range;
}
