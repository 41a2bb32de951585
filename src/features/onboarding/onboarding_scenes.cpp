#include "scene.h"
#include "scene_steps.h"

#include "features/onboarding/onboarding_routes.h"
#include "features/onboarding/screens/onboarding_screen.h"

#include <QAbstractButton>
#include <QPushButton>

using namespace SceneSteps;
using namespace std::chrono_literals;

namespace {

// "Skip" on the introduction, as a first-time user would: the dashboard follows.
QCoro::Task<bool> skipIntroduction(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    const std::function<bool()> pagesShow = [nav] {
        OnBoardingScreen *screen = topPageAs<OnBoardingScreen>(nav);
        return screen && !screen->isLoading() && screen->skipButton()->isVisible();
    };
    const bool pagesShown = co_await until(pagesShow, 10s);
    OnBoardingScreen *pages = topPageAs<OnBoardingScreen>(nav);
    if (!pagesShown || !pages)
        co_return false;
    pages->skipButton()->click();
    const bool onDashboard = co_await untilDashboard(nav);
    co_return onDashboard;
}

} // namespace

QList<Scene> onBoardingScenes()
{
    return {
        // The introduction of a first start.
        {.name = QStringLiteral("onboarding"), .route = OnBoardingRoutes::onBoarding, .firstStart = true},
        // The dashboard right after skipping it.
        {.name = QStringLiteral("after-intro"), .route = OnBoardingRoutes::onBoarding, .steps = {&skipIntroduction},
         .firstStart = true},
    };
}
