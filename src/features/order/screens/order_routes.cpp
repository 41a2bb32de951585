#include "features/order/order_routes.h"

#include "common/basewidget/placeholder_screens.h"
#include "common/basewidget/start_routes.h"
#include "features/order/screens/order_screen.h"
#include "features/order/screens/tracking_result_screen.h"

#include <QVariant>
#include <QWidget>

void registerOrderRoutes(RouteTable &table)
{
    table.add<OrderArgs>(OrderRoutes::order, [](const OrderArgs &args) { return new OrderScreen(args); });
    table.add<TrackingArgs>(OrderRoutes::trackingResult,
                            [](const TrackingArgs &args) { return new TrackingResultScreen(args); });
    // The order's page is still its placeholder; it carries what it was opened with.
    table.add<OrderDetailsArgs>(OrderRoutes::orderDetails, [](const OrderDetailsArgs &args) {
        QWidget *page = PlaceholderScreens::create(OrderRoutes::orderDetails);
        page->setProperty("orderId", args.orderId);
        page->setProperty("fromNotification", args.fromNotification);
        page->setProperty("phone", args.phone ? QVariant(*args.phone) : QVariant());
        page->setProperty("fromTrack", args.fromTrack);
        return page;
    });
}
