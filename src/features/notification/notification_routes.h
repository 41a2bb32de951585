#pragma once
#include "helper/change_notifier.h"

#include <QString>

class RouteTable;

namespace NotificationRoutes {
inline const QString notification = QStringLiteral("NotificationScreen");
}

// How the notification list opens: from the More menu (false), or from a notification
// the program was handed at start (true: the configuration, then the list, load first).
struct NotificationArgs
{
    bool fromNotification = false;
};

void registerNotificationRoutes(RouteTable &table);

// What other features read of the run's notifications, done by the notification
// feature. Without notifications in the run: none new.
namespace NotificationFeature {
// The run's notifications; it tells every change of the list.
ChangeNotifier *run();
// How many of them are new (the More menu's badge).
int newCount();
} // namespace NotificationFeature
