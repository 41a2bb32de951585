#include "feature_module.h"

#include "features/refer_and_earn/refer_and_earn_routes.h"

QList<Scene> referAndEarnScenes();

namespace {

// Only a page: the code is the profile's, the sign-up address the configuration's.
void wire(ModuleWiring &wiring) { registerReferAndEarnRoutes(wiring.routes); }

} // namespace

FeatureModule referAndEarnModule() { return {QStringLiteral("referAndEarn"), &wire, &referAndEarnScenes}; }
