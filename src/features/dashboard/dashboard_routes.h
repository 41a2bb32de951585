#pragma once
#include <QString>

class RouteTable;

// The dashboard's route, for callers that open it without its screen header.
namespace DashboardRoutes {
inline const QString dashboard = QStringLiteral("DashBoardScreen");
} // namespace DashboardRoutes

struct DashBoardArgs
{
    // The splash already started the start-up loads; the dashboard need not.
    bool homeDataLoaded = false;
};

void registerDashboardRoutes(RouteTable &table);
