#include "feature_module.h"

#include "features/offline_payment/offline_payment_routes.h"

QList<Scene> offlinePaymentScenes();

namespace {

// The page's state lives in the checkout (its controller, its module): the answers and
// the chosen method are forgotten at sign-out there.
void wire(ModuleWiring &wiring)
{
    registerOfflinePaymentRoutes(wiring.routes);
}

} // namespace

FeatureModule offlinePaymentModule() { return {QStringLiteral("offlinePayment"), &wire, &offlinePaymentScenes}; }
