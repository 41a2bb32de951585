#pragma once
#include <QCoro/QCoroTask>
#include <QString>
#include <functional>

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

// The dashboard's start-up data and the language's reloads, asked by other features
// and done by the dashboard (DashboardStartup).
namespace DashboardFeature {
// The two start-up stages while `runGoesOn` says the run that asked is still there
// (none given: always); false when the first stage failed or ran out of time.
QCoro::Task<bool> loadInitialData(std::function<bool()> runGoesOn = {});
// Starts the language's reloads, without waiting for them.
void reloadForLanguage();
} // namespace DashboardFeature
