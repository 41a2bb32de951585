/*
 * Bundles the More feature's name, route registration, scene list and lookup of switched scenes
 * into one FeatureModule.
 */
#include "feature_module.h"

#include "features/more/more_routes.h"

QList<Scene> moreScenes();
std::optional<Scene> switchedScene(const QString &name);

namespace {

void wire(ModuleWiring &wiring) { registerMoreRoutes(wiring.routes); }

} // namespace

FeatureModule moreModule() { return {QStringLiteral("more"), &wire, &moreScenes, &switchedScene}; }
