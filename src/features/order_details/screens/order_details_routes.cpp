#include "features/order_details/order_details_routes.h"

#include "common/basewidget/start_routes.h"
#include "features/order_details/screens/order_details_screen.h"

void registerOrderDetailsRoutes(RouteTable &table)
{
    table.add<OrderDetailsArgs>(OrderRoutes::orderDetails,
                                [](const OrderDetailsArgs &args) { return new OrderDetailsScreen(args); });
}
