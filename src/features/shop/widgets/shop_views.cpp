/*
 * Builds the shop feature's widgets behind plain QWidget pointers, so callers need not include the
 * concrete classes. Each call creates a new widget and hands it the given parent.
 */
#include "features/shop/shop_routes.h"
#include "features/shop/widgets/home_shop_sections.h"
#include "features/shop/widgets/shop_more_product_view_list.h"

namespace ShopViews {

QWidget *homeTopSellers(const TopSellersParams &params, QWidget *parent)
{
    return new HomeTopSellerSection(params, parent);
}

QWidget *homeMoreStores(const char *titleKey, QWidget *parent)
{
    return new HomeMoreStoreSection(titleKey, parent);
}

QWidget *productGrid(const std::optional<std::vector<Product>> &products, QWidget *parent)
{
    return new ShopMoreProductViewList(products, parent);
}

} // namespace ShopViews
