#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <array>
#include <chrono>
#include <functional>

// What a change of language reloads (lists whose texts come from the backend): one
// fixed slot per list, started in this order. A slot stays empty until its feature
// exists; src/app_loaders.cpp fills the others.
enum class LanguageReload {
    categories,
    homeCategoryProducts,
    topSellers,
    brands,
    latestProducts,
    featuredProducts,
    featuredDeals,
    latestPage,
    count
};

// The loads of the two start-up stages. A feature adds its loader here when it exists;
// until then its load is simply not part of the start-up.
struct StartupLoaders
{
    using Loader = std::function<QCoro::Task<void>()>;
    static QList<Loader> &stageOne();
    static QList<Loader> &stageTwo();
    // The language's reloads, by slot (LanguageReload); started together, none awaited.
    static std::array<Loader, size_t(LanguageReload::count)> &languageReloads();
    static Loader &languageReload(LanguageReload slot) { return languageReloads()[size_t(slot)]; }
};

// The dashboard's start-up data, loaded by the splash before the dashboard opens or by
// the dashboard itself.
namespace DashboardStartup {

// Stage 1 (with its limit) and, started after it whatever its outcome, stage 2.
// False when stage 1 failed or ran out of time.
QCoro::Task<bool> loadInitialData();
QCoro::Task<void> loadSecondaryData();
void setStageOneLimit(std::chrono::milliseconds limit);
// Starts the language's reloads (StartupLoaders::languageReloads) in slot order, without
// waiting for them; empty slots are passed over.
void reloadForLanguage();

} // namespace DashboardStartup
