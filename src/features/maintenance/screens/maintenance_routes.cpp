/*
 * Ties the maintenance route's name to a factory that makes a new MaintenanceScreen.
 */
#include "features/maintenance/maintenance_routes.h"
#include "common/basewidget/start_routes.h"
#include "features/maintenance/screens/maintenance_screen.h"

void registerMaintenanceRoutes(RouteTable &table)
{
    table.add(MaintenanceRoutes::maintenance, [] { return new MaintenanceScreen; });
}
