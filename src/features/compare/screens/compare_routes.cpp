/*
 * Ties the compareProduct route to a builder that makes a new, parentless screen per call.
 */
#include "features/compare/compare_routes.h"

#include "common/basewidget/start_routes.h"
#include "features/compare/screens/compare_product_screen.h"

void registerCompareRoutes(RouteTable &table)
{
    table.add(CompareRoutes::compareProduct, [] { return new CompareProductScreen; });
}
