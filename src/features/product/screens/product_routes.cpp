#include "features/product/product_routes.h"

#include "common/basewidget/start_routes.h"
#include "features/product/screens/brand_and_category_product_screen.h"

void registerProductRoutes(RouteTable &table)
{
    table.add<BrandAndCategoryProductArgs>(ProductRoutes::brandAndCategoryProduct,
                                           [](const BrandAndCategoryProductArgs &args) {
                                               return new BrandAndCategoryProductScreen(args);
                                           });
}
