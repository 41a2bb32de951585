/*
 * Ties the category route's name to a builder of new CategoryScreen pages.
 */
#include "features/category/category_routes.h"

#include "common/basewidget/start_routes.h"
#include "features/category/screens/category_screen.h"

void registerCategoryRoutes(RouteTable &table)
{
    table.add(CategoryRoutes::category, [] { return new CategoryScreen; });
}
