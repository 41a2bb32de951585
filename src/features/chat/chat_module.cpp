#include "feature_module.h"

#include "features/chat/chat_routes.h"

namespace {

// The two conversation lists of stage 2 (StartupLoad::deliveryManChats, sellerChats)
// join here with the chat's controller.
void wire(ModuleWiring &wiring) { registerChatRoutes(wiring.routes); }

} // namespace

FeatureModule chatModule() { return {QStringLiteral("chat"), &wire}; }
