#include "scene.h"
#include "scene_steps.h"

#include "app_context.h"
#include "features/auth/controllers/auth_controller.h"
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

// The sign-in ends under the open list (what a 401 does): the page asks the guest to
// sign in.
QCoro::Task<bool> endTheSignIn(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    if (AuthController *auth = runController<AuthController>())
        auth->clearSharedData();
    const std::function<bool()> signedOut = [nav] {
        RestockListScreen *screen = topPageAs<RestockListScreen>(nav);
        return screen && screen->state() == RestockListScreen::State::guest;
    };
    const bool shown = co_await until(signedOut, 5s);
    co_return shown;
}

} // namespace

QList<Scene> restockScenes()
{
    return {
        // The sample customer's restock requests, the first page of 23.
        overDashboard("restock-list", {&openRestockList}, true),
        // The same page once the sign-in has ended under it.
        overDashboard("restock-list-signed-out", {&openRestockList, &endTheSignIn}, true),
    };
}
