#include "features/dashboard/domain/services/dashboard_startup.h"
#include "helper/fire_and_forget.h"
#include "helper/task_group.h"

#include <QPointer>

using namespace std::chrono_literals;

namespace {
std::chrono::milliseconds g_stageOneLimit = 8s;

std::array<StartupLoaders::Loader, size_t(StartupLoad::count)> &startupSlots()
{
    static std::array<StartupLoaders::Loader, size_t(StartupLoad::count)> loaders;
    return loaders;
}
} // namespace

StartupLoaders::Loader &StartupLoaders::load(StartupLoad slot) { return startupSlots()[size_t(slot)]; }

std::function<bool()> &StartupLoaders::signedIn()
{
    static std::function<bool()> check;
    return check;
}

void StartupLoaders::clear()
{
    startupSlots() = {};
    signedIn() = {};
}

std::array<StartupLoaders::Loader, size_t(LanguageReload::count)> &StartupLoaders::languageReloads()
{
    static std::array<Loader, size_t(LanguageReload::count)> loaders;
    return loaders;
}

// The order of the start-up: the lists the first screen shows, under a time limit;
// then, whatever came of those, the filters' author and publishing-house lists of all
// shops, the home layout's own load (its loadData, which leaves out what stage 1 asked
// for), and last a signed-in customer's own lists.
const QList<StartupLoad> &DashboardStartup::stageOne()
{
    static const QList<StartupLoad> order{StartupLoad::banners, StartupLoad::categories, StartupLoad::latestProducts,
                                          StartupLoad::featuredProducts, StartupLoad::flashDeals};
    return order;
}

const QList<DashboardStartup::StageTwoLoad> &DashboardStartup::stageTwo()
{
    static const QList<StageTwoLoad> order{
        {StartupLoad::authors},
        {StartupLoad::publishingHouses},
        {StartupLoad::homeLayout},
        {StartupLoad::wishlist, true},
        {StartupLoad::deliveryManChats, true},
        {StartupLoad::sellerChats, true},
        {StartupLoad::restockRequests, true},
    };
    return order;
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
    // Asked once, before the first load starts: the customer's loads go with it or not.
    const std::function<bool()> &signedIn = StartupLoaders::signedIn();
    const bool customer = signedIn && signedIn();
    // On the heap: the group must not end inside its own signal when the wait ends.
    QPointer<TaskGroup> group = new TaskGroup(nullptr, "Secondary startup loading");
    for (const StageTwoLoad &step : stageTwo()) {
        const StartupLoaders::Loader &loader = StartupLoaders::load(step.load);
        if (loader && (customer || !step.customerOnly))
            group->add(loader());
    }
    const bool done = co_await group->wait();
    Q_UNUSED(done);
    if (group)
        group->deleteWhenFinished();
}

QCoro::Task<bool> DashboardStartup::loadInitialData(std::function<bool()> runGoesOn)
{
    QPointer<TaskGroup> group = new TaskGroup(nullptr, "Dashboard loading failed");
    for (StartupLoad load : stageOne()) {
        const StartupLoaders::Loader &loader = StartupLoaders::load(load);
        if (loader)
            group->add(loader());
    }
    const bool finished = co_await group->wait(g_stageOneLimit);
    // Late loads still deliver; the group goes once they have.
    if (group)
        group->deleteWhenFinished();

    if (!runGoesOn || runGoesOn())
        fireAndForget(loadSecondaryData(), "Secondary startup loading");
    co_return finished;
}
