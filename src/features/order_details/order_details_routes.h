#pragma once
// The order's page keeps its route name and arguments where the order list, the
// notifications and the tracking form find them (OrderRoutes::orderDetails,
// OrderDetailsArgs); this feature registers the screen.
#include "common/basewidget/route_navigator.h"
#include "features/order/order_routes.h"

class RouteTable;

namespace OrderDetailsRoutes {
inline const QString cancelOrderDialog = QStringLiteral("CancelOrderDialogWidget");
} // namespace OrderDetailsRoutes

// The cancellation's confirmation: the order, and the order's page it stands over,
// which a cancellation closes (only while it is still open).
struct CancelOrderArgs
{
    qint64 orderId = 0;
    PageHandle page;
};

void registerOrderDetailsRoutes(RouteTable &table);
