/*
 * Ties each refund route to a function that builds its screen from the route's typed arguments;
 * every run of such a function makes a new widget.
 */
#include "features/refund/refund_routes.h"

#include "common/basewidget/start_routes.h"
#include "features/refund/screens/refund_bottom_sheet.h"
#include "features/refund/screens/refund_details_widget.h"

void registerRefundRoutes(RouteTable &table)
{
    table.add<RefundRequestArgs>(RefundRoutes::request,
                                 [](const RefundRequestArgs &args) { return new RefundBottomSheet(args); });
    table.add<RefundDetailsArgs>(RefundRoutes::details,
                                 [](const RefundDetailsArgs &args) { return new RefundDetailsWidget(args); });
}
