#include "scene_steps.h"
#include "scenes.h"

#include "features/restock/restock_routes.h"
#include "features/restock/screens/restock_list_screen.h"

using namespace SceneSteps;
using namespace std::chrono_literals;

namespace {

// The customer's restock requests, the first page shown.
QCoro::Task<bool> openRestockList(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    const bool opened = co_await openOverDashboard(nav, RestockRoutes::restockList, {});
    const std::function<bool()> rows = [nav] {
        RestockListScreen *screen = topPageAs<RestockListScreen>(nav);
        return screen && screen->state() == RestockListScreen::State::list && !screen->rows().isEmpty();
    };
    if (!opened)
        co_return false;
    const bool shown = co_await until(rows, 10s);
    co_return shown;
}

} // namespace

QList<Scene> restockScenes()
{
    return {
        // The sample customer's restock requests, the first page of 23.
        overDashboard("restock-list", {&openRestockList}, true),
    };
}
