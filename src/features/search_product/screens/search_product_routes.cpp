/*
 * Ties the search route to a builder that makes a new SearchScreen per call.
 */
#include "features/search_product/search_product_routes.h"

#include "common/basewidget/start_routes.h"
#include "features/search_product/screens/search_screen.h"

void registerSearchProductRoutes(RouteTable &table)
{
    table.add(SearchProductRoutes::search, [] { return new SearchScreen; });
}
