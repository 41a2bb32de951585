#include "features/refund/refund_routes.h"

#include "common/basewidget/start_routes.h"

void registerRefundRoutes(RouteTable &) {}
