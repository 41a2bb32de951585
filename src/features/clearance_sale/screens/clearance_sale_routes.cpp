/*
 * Fills the given route table with the two clearance pages: the one for all shops needs no
 * arguments, the shop's page takes its seller from ClearanceSaleShopArgs.
 */
#include "features/clearance_sale/clearance_sale_routes.h"

#include "common/basewidget/start_routes.h"
#include "features/clearance_sale/screens/clearance_sale_all_product_screen.h"
#include "features/clearance_sale/screens/clearance_sale_shop_all_product_screen.h"

void registerClearanceSaleRoutes(RouteTable &table)
{
    table.add(ClearanceSaleRoutes::allProducts, [] { return new ClearanceSaleAllProductScreen; });
    table.add<ClearanceSaleShopArgs>(ClearanceSaleRoutes::shopProducts, [](const ClearanceSaleShopArgs &args) {
        return new ClearanceSaleShopProductScreen(args.sellerId);
    });
}
