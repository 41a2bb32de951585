/*
 * Names the maintenance page's route and declares the function that registers it.
 */
#pragma once
#include <QString>

class RouteTable;

namespace MaintenanceRoutes {
inline const QString maintenance = QStringLiteral("MaintenanceScreen");
} // namespace MaintenanceRoutes

void registerMaintenanceRoutes(RouteTable &table);
