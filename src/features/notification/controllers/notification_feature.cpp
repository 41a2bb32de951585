/*
 * Gives other features the notification controller as a plain ChangeNotifier, and its count of new
 * notifications, which is 0 when there is no controller.
 */
#include "features/notification/notification_routes.h"

#include "app_context.h"
#include "features/notification/controllers/notification_controller.h"

namespace NotificationFeature {

ChangeNotifier *run() { return runController<NotificationController>(); }

int newCount()
{
    const NotificationController *notifications = runController<NotificationController>();
    return notifications ? notifications->newNotificationCount() : 0;
}

} // namespace NotificationFeature
