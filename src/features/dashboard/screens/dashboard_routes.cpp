/*
 * Enters the dashboard in the route table under its name.
 */
#include "features/dashboard/dashboard_routes.h"
#include "common/basewidget/start_routes.h"
#include "features/dashboard/screens/dashboard_screen.h"

void registerDashboardRoutes(RouteTable &table)
{
    // With `homeDataLoaded` false, its default, the screen queues the start-up loads itself.
    table.add<DashBoardArgs>(DashboardRoutes::dashboard,
                             [](const DashBoardArgs &args) { return new DashBoardScreen(args.homeDataLoaded); });
}
