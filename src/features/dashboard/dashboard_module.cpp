#include "feature_module.h"

#include "features/dashboard/dashboard_routes.h"

QList<Scene> dashboardScenes();

namespace {

// The start-up's two stages are the dashboard's; their loads come from the features that
// own them (StartupLoaders) and run in the order DashboardStartup writes out.
void wire(ModuleWiring &wiring) { registerDashboardRoutes(wiring.routes); }

} // namespace

FeatureModule dashboardModule() { return {QStringLiteral("dashboard"), &wire, &dashboardScenes}; }
