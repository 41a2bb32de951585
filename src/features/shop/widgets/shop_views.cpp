#include "features/shop/shop_routes.h"
#include "features/shop/widgets/home_shop_sections.h"

namespace ShopViews {

QWidget *homeTopSellers(const TopSellersParams &params, QWidget *parent)
{
    return new HomeTopSellerSection(params, parent);
}

QWidget *homeMoreStores(const char *titleKey, QWidget *parent)
{
    return new HomeMoreStoreSection(titleKey, parent);
}

} // namespace ShopViews
