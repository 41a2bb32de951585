#include "feature_module.h"

#include "features/checkout/checkout_routes.h"

namespace {

void wire(ModuleWiring &wiring) { registerCheckoutRoutes(wiring.routes); }

} // namespace

FeatureModule checkoutModule() { return {QStringLiteral("checkout"), &wire}; }
