/*
 * Registers the restock list's name with a factory that makes a new screen per call.
 */
#include "features/restock/restock_routes.h"

#include "common/basewidget/start_routes.h"
#include "features/restock/screens/restock_list_screen.h"

void registerRestockRoutes(RouteTable &table)
{
    table.add(RestockRoutes::restockList, [] { return new RestockListScreen; });
}
