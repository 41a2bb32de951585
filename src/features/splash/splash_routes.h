#pragma once
#include "push_notification/notification_body.h"
#include <QString>
#include <optional>

class RouteTable;

namespace SplashRoutes {
inline const QString splash = QStringLiteral("SplashScreen");
} // namespace SplashRoutes

struct SplashArgs
{
    // The push message the program was opened with; the desktop program has none.
    std::optional<NotificationBody> body;
};

void registerSplashRoutes(RouteTable &table);
