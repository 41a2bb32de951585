/*
 * Packs the update feature as a named module that registers its routes when wired.
 */
#include "feature_module.h"

#include "features/update/update_routes.h"

namespace {

void wire(ModuleWiring &wiring) { registerUpdateRoutes(wiring.routes); }

} // namespace

FeatureModule updateModule() { return {QStringLiteral("update"), &wire}; }
