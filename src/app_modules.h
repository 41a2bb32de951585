#pragma once
#include "feature_module.h"

// The program's features, as the one list of their modules (app_modules.cpp).
namespace AppModules {

const QList<FeatureModule> &all();

// Every module's registrations into the registry (`sl`) and `routes`, its loads into
// the start-up's slots and its forgets into the sign-out list, from scratch (the route
// table, the slots and the list are emptied first; the registry is not). The registry's
// init() calls it. Throws ServiceAlreadyRegistered when two modules register one type.
void wire(RouteTable &routes);

} // namespace AppModules
