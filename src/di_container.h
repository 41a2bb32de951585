#pragma once
#include "service_locator.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <functional>

// The program's registrations in the run's registry `sl` (service_locator.h).

// The registry's gate of the connectivity notices: quiet for the first event only.
std::function<bool()> splashFirstConnectionCheck();

// Fills the registry and the route table: the program's own services, then every
// feature's module (AppModules::wire, app_modules.cpp). It waits only for the
// settings store and the read of the login token from the credential store; everything
// else is registered in one step after that. Fails (false, with the reason in *error, and an empty registry) when the
// store cannot be loaded or a registration throws. A call made while an earlier one
// is still waiting supersedes it: the earlier one then fails without registering.
QCoro::Task<bool> init(QString *error = nullptr);
