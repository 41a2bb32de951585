/*
 * Turns the text average of a product's first rating entry into a finite number, or 0.
 */
#include "common/models/product_rating.h"

#include "common/models/product.h"

#include <cmath>

double ProductRating::average(const Product *product)
{
    if (!product || !product->rating || product->rating->empty())
        return 0;
    bool ok = false;
    const double value = product->rating->front().average.trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0;
}
