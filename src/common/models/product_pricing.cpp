/*
 * Works out what a product costs after its discount and orders products by that price. A clearance
 * amount above 0 replaces the product's own discount, type included; the two are not added up. A
 * missing price counts as 0.
 */
#include "common/models/product_pricing.h"

#include <algorithm>
#include <compare>

namespace {

Money clearanceAmount(const Product &product)
{
    return product.clearance_sale ? product.clearance_sale->discount_amount.value_or(0) : Money();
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

Money ProductPricing::effectivePrice(const Product &product)
{
    const Money price = product.unit_price.value_or(0);
    const Money clearance = clearanceAmount(product);
    const bool fromClearance = clearance > 0;
    const Money discount = fromClearance ? clearance : product.discount.value_or(0);
    // fromClearance is true only when clearance_sale exists, so it may be dereferenced here.
    const std::optional<QString> &type = fromClearance ? product.clearance_sale->discount_type : product.discount_type;

    Money result = price;
    if (type == QLatin1String("amount") || type == QLatin1String("flat"))
        result = price - discount;
    else if (type == QLatin1String("percent") || type == QLatin1String("percentage"))
        result = price - price.percent(discount);
    // A flat discount of 120 on a price of 100 gives 0, not -20.
    return std::max(result, Money());
}

int ProductPricing::compareByEffectivePrice(const Product &a, const Product &b, bool descending)
{
    int r = sign(effectivePrice(a) <=> effectivePrice(b));
    if (r == 0)
        r = sign(a.id.value_or(0) <=> b.id.value_or(0));
    // Turning the sign also reverses the tie-break by id.
    return descending ? -r : r;
}
