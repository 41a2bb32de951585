#pragma once
// The order's page keeps its route name and arguments where the order list, the
// notifications and the tracking form find them (OrderRoutes::orderDetails,
// OrderDetailsArgs); this feature registers the screen.
#include "features/order/order_routes.h"

class RouteTable;

void registerOrderDetailsRoutes(RouteTable &table);
