#include "features/dashboard/domain/services/dashboard_startup.h"
#include "app_context.h"
#include "helper/task_group.h"

#include <QCoreApplication>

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

void DashboardStartup::setStageOneLimit(std::chrono::milliseconds limit) { g_stageOneLimit = limit; }

QCoro::Task<void> DashboardStartup::loadSecondaryData()
{
    TaskGroup group;
    for (const auto &loader : StartupLoaders::stageTwo())
        group.add(loader());
    const bool done = co_await group.wait();
    Q_UNUSED(done);
}

QCoro::Task<bool> DashboardStartup::loadInitialData()
{
    auto *group = new TaskGroup;
    for (const auto &loader : StartupLoaders::stageOne())
        group->add(loader());
    const bool finished = co_await group->wait(g_stageOneLimit);
    // Late loads still deliver; the group goes once they have.
    if (group->pending() == 0)
        group->deleteLater();
    else
        QObject::connect(group, &TaskGroup::allFinished, group, &QObject::deleteLater);

    if (navigatorKey.currentContext())
        QCoro::connect(loadSecondaryData(), qApp, [] {});
    co_return finished;
}
