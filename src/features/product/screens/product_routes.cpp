/*
 * Ties each product route name to a function that makes a new page for it. Two of the routes carry
 * an argument struct that tells the page what to show; the third needs none.
 */
#include "features/product/product_routes.h"

#include "common/basewidget/start_routes.h"
#include "features/product/screens/all_product_screen.h"
#include "features/product/screens/brand_and_category_product_screen.h"
#include "features/product/screens/most_searching_product_list_widget.h"

void registerProductRoutes(RouteTable &table)
{
    table.add<BrandAndCategoryProductArgs>(ProductRoutes::brandAndCategoryProduct,
                                           [](const BrandAndCategoryProductArgs &args) {
                                               return new BrandAndCategoryProductScreen(args);
                                           });
    // Arguments left at their default open the latest products.
    table.add<AllProductArgs>(ProductRoutes::allProduct,
                              [](const AllProductArgs &args) { return new AllProductScreen(args.productType); });
    table.add(ProductRoutes::mostSearchingProductList, [] { return new MostSearchingProductListWidget; });
}
