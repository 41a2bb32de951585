/*
 * Ties the notification page's route name to a factory that makes a new screen from the route's
 * arguments.
 */
#include "features/notification/notification_routes.h"

#include "common/basewidget/start_routes.h"
#include "features/notification/screens/notification_screen.h"

void registerNotificationRoutes(RouteTable &table)
{
    table.add<NotificationArgs>(NotificationRoutes::notification,
                                [](const NotificationArgs &args) { return new NotificationScreen(args); });
}
