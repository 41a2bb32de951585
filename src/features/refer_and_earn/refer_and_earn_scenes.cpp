#include "scene.h"
#include "scene_steps.h"

#include "app_context.h"
#include "common/basewidget/navigator.h"
#include "features/profile/controllers/profile_controller.h"
#include "features/refer_and_earn/refer_and_earn_routes.h"
#include "features/refer_and_earn/screens/refer_and_earn_screen.h"

#include <QLabel>

using namespace SceneSteps;
using namespace std::chrono_literals;

namespace {

// The refer page over the dashboard, once the profile's code shows.
QCoro::Task<bool> openRefer(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    if (ProfileController *profile = runController<ProfileController>(); profile && !profile->userInfoModel) {
        const QString id = co_await profile->getUserInfo();
        Q_UNUSED(id);
    }
    const bool opened = co_await openOverDashboard(nav, ReferAndEarnRoutes::referAndEarn, {});
    if (!opened)
        co_return false;
    const std::function<bool()> shown = [nav] {
        auto *screen = topPageAs<ReferAndEarnScreen>(nav);
        return screen && !screen->codeLabel()->text().isEmpty();
    };
    const bool ready = co_await until(shown, 10s);
    co_return ready;
}

// The panel pulled up to its highest.
QCoro::Task<bool> pullHints(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    auto *screen = topPageAs<ReferAndEarnScreen>(nav);
    if (!screen)
        co_return false;
    screen->togglePanel();
    co_return screen->panelFraction() > ReferAndEarnScreen::kPanelMinimum;
}

} // namespace

QList<Scene> referAndEarnScenes()
{
    return {
        // The sample customer's code to pass on.
        overDashboard("refer", {&openRefer}, true),
        // The same with the panel on how referrals work pulled up.
        overDashboard("refer-hints", {&openRefer, &pullHints}, true),
    };
}
