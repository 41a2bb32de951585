/*
 * Registers the order page, the cancel dialog and the guest tracking form in the route table. Each
 * entry is a factory that builds a new widget when called; the first two take typed arguments, the
 * tracking form takes none.
 */
#include "features/order_details/order_details_routes.h"

#include "common/basewidget/start_routes.h"
#include "features/more/more_routes.h"
#include "features/order_details/screens/guest_track_order_screen.h"
#include "features/order_details/screens/order_details_screen.h"
#include "features/order_details/widgets/cancel_order_dialog_widget.h"

void registerOrderDetailsRoutes(RouteTable &table)
{
    table.add<OrderDetailsArgs>(OrderRoutes::orderDetails,
                                [](const OrderDetailsArgs &args) { return new OrderDetailsScreen(args); });
    table.add<CancelOrderArgs>(OrderDetailsRoutes::cancelOrderDialog,
                               [](const CancelOrderArgs &args) { return new CancelOrderDialogWidget(args); });
    table.add(MoreRoutes::guestTrackOrder, [] { return new GuestTrackOrderScreen; });
}
