#include "features/dashboard/domain/services/dashboard_startup.h"
#include "app_context.h"
#include "helper/fire_and_forget.h"
#include "helper/task_group.h"

#include <QPointer>

using namespace std::chrono_literals;

namespace {
std::chrono::milliseconds g_stageOneLimit = 8s;
} // namespace

QList<StartupLoaders::Loader> &StartupLoaders::stageOne()
{
    static QList<Loader> loaders;
    return loaders;
}

QList<StartupLoaders::Loader> &StartupLoaders::stageTwo()
{
    static QList<Loader> loaders;
    return loaders;
}

std::array<StartupLoaders::Loader, size_t(LanguageReload::count)> &StartupLoaders::languageReloads()
{
    static std::array<Loader, size_t(LanguageReload::count)> loaders;
    return loaders;
}

void DashboardStartup::reloadForLanguage()
{
    for (const auto &loader : StartupLoaders::languageReloads())
        if (loader)
            fireAndForget(loader(), "Language reload");
}

void DashboardStartup::setStageOneLimit(std::chrono::milliseconds limit) { g_stageOneLimit = limit; }

QCoro::Task<void> DashboardStartup::loadSecondaryData()
{
    // On the heap: the group must not end inside its own signal when the wait ends.
    QPointer<TaskGroup> group = new TaskGroup(nullptr, "Secondary startup loading");
    for (const auto &loader : StartupLoaders::stageTwo())
        group->add(loader());
    const bool done = co_await group->wait();
    Q_UNUSED(done);
    if (group)
        group->deleteWhenFinished();
}

QCoro::Task<bool> DashboardStartup::loadInitialData()
{
    QPointer<TaskGroup> group = new TaskGroup(nullptr, "Dashboard loading failed");
    for (const auto &loader : StartupLoaders::stageOne())
        group->add(loader());
    const bool finished = co_await group->wait(g_stageOneLimit);
    // Late loads still deliver; the group goes once they have.
    if (group)
        group->deleteWhenFinished();

    if (navigatorKey.currentContext())
        fireAndForget(loadSecondaryData(), "Secondary startup loading");
    co_return finished;
}
