/*
 * Ties the update page's route name to a factory that makes a new page.
 */
#include "features/update/update_routes.h"
#include "common/basewidget/start_routes.h"
#include "features/update/screens/update_screen.h"

void registerUpdateRoutes(RouteTable &table)
{
    table.add(UpdateRoutes::update, [] { return new UpdateScreen; });
}
