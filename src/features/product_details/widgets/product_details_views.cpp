/*
 * Supplies the loading placeholder as a plain QWidget, so callers need not know its class.
 */
#include "features/product_details/product_details_routes.h"
#include "features/product_details/widgets/product_details_shimmer.h"

namespace ProductDetailsViews {

QWidget *placeholder(QWidget *parent)
{
    return new ProductDetailsShimmer(parent);
}

} // namespace ProductDetailsViews
