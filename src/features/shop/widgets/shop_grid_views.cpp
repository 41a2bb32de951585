/*
 * Builds the shop product grid for callers that need only a plain QWidget pointer.
 */
#include "features/shop/shop_routes.h"

#include "features/shop/widgets/shop_more_product_view_list.h"

namespace ShopViews {

QWidget *productGrid(const std::optional<std::vector<Product>> &products, QWidget *parent)
{
    return new ShopMoreProductViewList(products, parent);
}

} // namespace ShopViews
