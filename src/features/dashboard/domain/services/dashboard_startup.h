#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <chrono>
#include <functional>

// The loads of the two start-up stages. A feature adds its loader here when it exists;
// until then its load is simply not part of the start-up.
struct StartupLoaders
{
    using Loader = std::function<QCoro::Task<void>()>;
    static QList<Loader> &stageOne();
    static QList<Loader> &stageTwo();
    // What a change of language reloads (lists whose texts come from the backend), in
    // order; started together, none awaited.
    static QList<Loader> &languageReloads();
};

// The dashboard's start-up data, loaded by the splash before the dashboard opens or by
// the dashboard itself.
namespace DashboardStartup {

// Stage 1 (with its limit) and, started after it whatever its outcome, stage 2.
// False when stage 1 failed or ran out of time.
QCoro::Task<bool> loadInitialData();
QCoro::Task<void> loadSecondaryData();
void setStageOneLimit(std::chrono::milliseconds limit);
// Starts the language's reloads (StartupLoaders::languageReloads) in order, without
// waiting for them.
void reloadForLanguage();

} // namespace DashboardStartup
