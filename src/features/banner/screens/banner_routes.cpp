/*
 * Registers the offers page under its route name, with a function building a new screen.
 */
#include "features/banner/banner_routes.h"

#include "common/basewidget/start_routes.h"
#include "features/banner/screens/offer_product_list_screen.h"

void registerBannerRoutes(RouteTable &table)
{
    table.add(BannerRoutes::offerProductList, [] { return new OfferProductListScreen; });
}
