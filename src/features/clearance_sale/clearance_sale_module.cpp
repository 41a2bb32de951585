#include "feature_module.h"

#include "features/clearance_sale/clearance_sale_routes.h"

QList<Scene> clearanceSaleScenes();

namespace {

void wire(ModuleWiring &wiring) { registerClearanceSaleRoutes(wiring.routes); }

} // namespace

FeatureModule clearanceSaleModule() { return {QStringLiteral("clearance_sale"), &wire, &clearanceSaleScenes}; }
