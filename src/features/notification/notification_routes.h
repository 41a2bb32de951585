#pragma once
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
