/*
 * Ties the order list and tracking routes to their screens: the typed arguments of a route go to a
 * lambda that builds a new screen.
 */
#include "features/order/order_routes.h"

#include "common/basewidget/start_routes.h"
#include "features/order/screens/order_screen.h"
#include "features/order/screens/tracking_result_screen.h"

void registerOrderRoutes(RouteTable &table)
{
    table.add<OrderArgs>(OrderRoutes::order, [](const OrderArgs &args) { return new OrderScreen(args); });
    table.add<TrackingArgs>(OrderRoutes::trackingResult,
                            [](const TrackingArgs &args) { return new TrackingResultScreen(args); });
}
