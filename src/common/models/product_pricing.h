#pragma once
#include "common/models/product.h"

// What a catalogue product costs after its discount, for the badges on the cards and for
// sorting lists by price. A clearance sale with an amount above 0 takes the place of the
// product's own discount. The money texts on screen come from PriceConverter, which the
// cards give the same discount and type.
class ProductPricing final
{
public:
    // Whether the product shows a discount.
    static bool hasDiscount(const Product &product);
    // The unit price after the discount, never below 0. Discount types are compared
    // exactly: "amount"/"flat" subtract the discount, "percent"/"percentage" a share of
    // the price, any other type leaves the price. Exact: no rounding.
    static Money effectivePrice(const Product &product);
    // Negative, 0 or positive as `a` costs less, as much or more than `b`; equal prices by
    // id (absent counts as 0). `descending` reverses both, the tie-break included.
    static int compareByEffectivePrice(const Product &a, const Product &b, bool descending);

    ProductPricing() = delete;
};
