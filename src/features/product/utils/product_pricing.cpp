/*
 * Works out what a product costs after its discount and orders products by that cost. A clearance
 * amount above zero replaces the product's own discount, type included; the two are never added
 * together.
 */
#include "features/product/utils/product_pricing.h"

#include <algorithm>
#include <compare>

namespace {

double clearanceAmount(const Product &product)
{
    return product.clearance_sale ? product.clearance_sale->discount_amount.value_or(0) : 0;
}

int sign(std::strong_ordering order)
{
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

} // namespace

bool ProductPricing::hasDiscount(const Product &product)
{
    return clearanceAmount(product) > 0 || product.discount.value_or(0) > 0;
}

double ProductPricing::effectivePrice(const Product &product)
{
    const double price = product.unit_price.value_or(0);
    const double clearance = clearanceAmount(product);
    const bool fromClearance = clearance > 0;
    const double discount = fromClearance ? clearance : product.discount.value_or(0);
    const std::optional<QString> &type = fromClearance ? product.clearance_sale->discount_type : product.discount_type;

    // Without one of these types the price stays whole: 200 less 15 percent gives 170, less a flat
    // 15 gives 185.
    double result = price;
    if (type == QLatin1String("amount") || type == QLatin1String("flat"))
        result = price - discount;
    else if (type == QLatin1String("percent") || type == QLatin1String("percentage"))
        result = price - discount / 100 * price;
    // + 0.0 turns a -0.0 into 0, so that equal prices compare equal.
    return std::max(result, 0.0) + 0.0;
}

int ProductPricing::compareByEffectivePrice(const Product &a, const Product &b, bool descending)
{
    int r = sign(std::strong_order(effectivePrice(a), effectivePrice(b)));
    // Equal prices fall back to the id, so that sorting gives a settled order; descending reverses
    // the ids too.
    if (r == 0)
        r = sign(a.id.value_or(0) <=> b.id.value_or(0));
    return descending ? -r : r;
}
