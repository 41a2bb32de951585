/*
 * Starts the registry against a fake backend, once its address is stored, and wipes the shared
 * state between tests so that each begins with its own navigator.
 */
#include "screen_test_program.h"

#include "app_context.h"
#include "common/basewidget/navigator.h"
#include "data/local/cache_response.h"
#include "data/local/settings_store.h"
#include "di_container.h"
#include "fake_backend.h"
#include "utill/app_constants.h"

#include <QCoro/QCoroTask>

bool ScreenTestProgram::start(const FakeBackend &backend, QString *error)
{
    SettingsStore store(SettingsStore::defaultPath());
    store.setString(QString::fromLatin1(AppConstants::baseUrlKey), backend.baseUrl());
    store.sync();
    return QCoro::waitFor(::init(error));
}

Navigator *ScreenTestProgram::freshNavigator(FakeBackend &backend)
{
    resetDatabaseForTests();
    navigatorKey.reset();
    auto *navigator = new Navigator;
    navigatorKey.attach().setNavigator(navigator);
    // Answers registered earlier are dropped too, so a test adds its handlers after this call.
    backend.removeHandlers();
    backend.clearRequests();
    return navigator;
}
