/*
 * Provides one scene that reads the customer's record and then opens the profile page over the
 * dashboard, answering false when a step fails.
 */
#include "scene.h"
#include "scene_steps.h"

#include "app_context.h"
#include "features/profile/controllers/profile_controller.h"
#include "features/profile/profile_routes.h"

using namespace SceneSteps;
using namespace std::chrono_literals;

namespace {

// The signed-in customer's record read, then the profile page opened over the dashboard.
QCoro::Task<bool> openProfile(Navigator *navigator)
{
    // Both objects can be destroyed while the read is awaited, so they are checked again before
    // use.
    QPointer<Navigator> nav(navigator);
    QPointer<ProfileController> profile(runController<ProfileController>());
    if (!profile)
        co_return false;
    const QString id = co_await profile->getUserInfo();
    if (!nav || !profile || id == ProfileController::noCustomerId)
        co_return false;
    nav->pushNamed(ProfileRoutes::profile, ProfileScreen1Args{false});
    // A named function stays alive in this coroutine's frame while until() is awaited.
    const std::function<bool()> shows = [nav] { return nav && nav->topRouteName() == ProfileRoutes::profile; };
    const bool shown = co_await until(shows, 10s);
    co_return shown;
}

} // namespace

QList<Scene> profileScenes()
{
    return {
        // The sample customer's profile page.
        overDashboard("profile", {&openProfile}, true),
    };
}
