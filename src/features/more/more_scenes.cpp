#include "scene_steps.h"
#include "scenes.h"

#include "app_context.h"
#include "features/dashboard/screens/dashboard_screen.h"
#include "features/more/more_routes.h"
#include "features/more/screens/more_screen.h"
#include "features/profile/controllers/profile_controller.h"
#include "features/splash/controllers/splash_controller.h"
#include "localization/language_constrants.h"

using namespace SceneSteps;
using namespace std::chrono_literals;

namespace {

// The dashboard's More tab; for a customer, once the header shows the record.
QCoro::Task<bool> openMoreTab(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    auto *dashboard = topPageAs<DashBoardScreen>(nav);
    if (!dashboard)
        co_return false;
    dashboard->setPage(4);
    const std::function<bool()> ready = [nav] {
        auto *board = topPageAs<DashBoardScreen>(nav);
        auto *more = board ? qobject_cast<MoreScreen *>(board->tabScreen(4)) : nullptr;
        if (!more)
            return false;
        const ProfileController *profile = runController<ProfileController>();
        return more->isGuestMode() || (profile && profile->userInfoModel);
    };
    const bool shown = co_await until(ready, 10s);
    co_return shown;
}

QCoro::Task<bool> openFaq(Navigator *navigator)
{
    return openOverDashboard(navigator, MoreRoutes::faq, FaqArgs{getTranslated("faq")});
}

QCoro::Task<bool> openPrivacyPolicy(Navigator *navigator)
{
    const SplashController *splash = runController<SplashController>();
    std::optional<QString> content;
    if (splash && splash->configModel)
        content = splash->configModel->privacy_policy;
    return openOverDashboard(navigator, MoreRoutes::htmlView, HtmlViewArgs{getTranslated("privacy_policy"), content});
}

QCoro::Task<bool> openSettings(Navigator *navigator) { return openOverDashboard(navigator, MoreRoutes::settings, {}); }

} // namespace

QList<Scene> moreScenes()
{
    return {
        overDashboard("more-guest", {&openMoreTab}),
        overDashboard("more", {&openMoreTab}, true),
        // The settings page (dark look, language, currency).
        overDashboard("settings", {&openSettings}),
        // The shop's questions and answers.
        overDashboard("faq", {&openFaq}),
        // The privacy policy with its links.
        overDashboard("policy", {&openPrivacyPolicy}),
    };
}
