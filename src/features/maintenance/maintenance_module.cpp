/*
 * Bundles the maintenance feature's name, its route registration and its scene list into one
 * FeatureModule.
 */
#include "feature_module.h"

#include "features/maintenance/maintenance_routes.h"

QList<Scene> maintenanceScenes();

namespace {

void wire(ModuleWiring &wiring) { registerMaintenanceRoutes(wiring.routes); }

} // namespace

FeatureModule maintenanceModule() { return {QStringLiteral("maintenance"), &wire, &maintenanceScenes}; }
