/*
 * Passes other features' start-up and language reload requests on to DashboardStartup.
 */
#include "features/dashboard/dashboard_routes.h"

#include "features/dashboard/domain/services/dashboard_startup.h"

namespace DashboardFeature {

QCoro::Task<bool> loadInitialData(std::function<bool()> runGoesOn)
{
    // An empty `runGoesOn` stays empty, and stage 2 then starts unconditionally.
    return DashboardStartup::loadInitialData(std::move(runGoesOn));
}

void reloadForLanguage() { DashboardStartup::reloadForLanguage(); }

} // namespace DashboardFeature
