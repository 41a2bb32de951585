/*
 * Reduces a product's prices to the lowest and, where they differ, the highest.
 */
#include "helper/product_helper.h"
#include <algorithm>

PriceRange ProductHelper::getProductPriceRange(std::optional<double> unitPrice,
                                               const std::optional<std::vector<Variation>> &variation)
{
    std::vector<double> prices;
    if (variation) {
        for (const Variation &v : *variation)
            if (v.price)
                prices.push_back(*v.price);
    }
    // Also true when variations exist but none has a price; minmax_element below needs at least
    // one element.
    if (prices.empty())
        return PriceRange{unitPrice, std::nullopt};
    const auto [lowest, highest] = std::minmax_element(prices.begin(), prices.end());
    PriceRange range{*lowest, std::nullopt};
    // Prices 5, 9, 7 give 5 to 9; 5 and 5 give 5 alone.
    if (*lowest < *highest)
        range.end = *highest;
    return range;
}
