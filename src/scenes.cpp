#include "scenes.h"

#include "common/basewidget/navigator.h"
#include "features/dashboard/dashboard_routes.h"
#include "features/dashboard/screens/dashboard_screen.h"
#include "features/maintenance/maintenance_routes.h"
#include "features/onboarding/onboarding_routes.h"
#include "features/onboarding/screens/onboarding_screen.h"

#include <QCoro/QCoroTimer>
#include <QTimer>
#include <QDebug>
#include <QPointer>
#include <QPushButton>
#include <functional>

using namespace std::chrono_literals;

namespace {

// Looks every 50 ms until `reached` holds; false when it did not within `limit`.
// (Callers hand a named function: GCC 12 may destroy temporaries of a co_await
// expression twice.)
QCoro::Task<bool> until(std::function<bool()> reached, std::chrono::milliseconds limit)
{
    QTimer pause;
    pause.setSingleShot(true);
    for (auto waited = 0ms; waited < limit; waited += 50ms) {
        if (reached())
            co_return true;
        pause.start(50ms);
        co_await pause;
    }
    co_return reached();
}

template<typename Page>
Page *topPageAs(const QPointer<Navigator> &navigator)
{
    return navigator ? qobject_cast<Page *>(navigator->topPage()) : nullptr;
}

// Back on the dashboard's home tab: the exit card.
QCoro::Task<bool> askToExit(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    const std::function<bool()> dashboardShows = [nav] { return topPageAs<DashBoardScreen>(nav) != nullptr; };
    const bool onDashboard = co_await until(dashboardShows, 10s);
    if (!onDashboard || !nav)
        co_return false;
    nav->handleBack();
    const std::function<bool()> cardShows = [nav] { return nav && nav->hasOverlay(); };
    const bool asked = co_await until(cardShows, 5s);
    co_return asked;
}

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
    const std::function<bool()> dashboardShows = [nav] { return topPageAs<DashBoardScreen>(nav) != nullptr; };
    const bool onDashboard = co_await until(dashboardShows, 10s);
    co_return onDashboard;
}

} // namespace

// The scenes. A new one is one row here, its name in scripts/screenshots.sh (with the
// sample shop's state it needs) and in the README's list.
const QList<Scene> &Scenes::all()
{
    static const QList<Scene> scenes{
        {QStringLiteral("dashboard"), Scene::Start::firstPage, DashboardRoutes::dashboard, DashBoardArgs{true}, {}},
        {QStringLiteral("maintenance"), Scene::Start::firstPage, MaintenanceRoutes::maintenance, {}, {}},
        {QStringLiteral("onboarding"), Scene::Start::firstPage, OnBoardingRoutes::onBoarding, {}, {}},
        {QStringLiteral("retry"), Scene::Start::splashRetry, {}, {}, {}},
        {QStringLiteral("exit"), Scene::Start::firstPage, DashboardRoutes::dashboard, DashBoardArgs{true}, {&askToExit}},
        {QStringLiteral("after-intro"), Scene::Start::firstPage, OnBoardingRoutes::onBoarding, {}, {&skipIntroduction}},
    };
    return scenes;
}

QStringList Scenes::names()
{
    QStringList out;
    for (const Scene &scene : all())
        out << scene.name;
    return out;
}

const Scene *Scenes::find(const QString &name)
{
    for (const Scene &scene : all())
        if (scene.name == name)
            return &scene;
    return nullptr;
}

QCoro::Task<bool> Scenes::play(const Scene *scene, Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    if (!scene || !nav)
        co_return false;
    if (!scene->route.isEmpty() && nav->topRouteName() != scene->route)
        nav->pushNamedAndRemoveUntil(scene->route, scene->args);
    for (Scene::Step step : scene->steps) {
        const bool done = co_await step(nav);
        if (!nav)
            co_return false;
        if (!done) {
            qWarning().noquote() << "Scene" << scene->name << "stopped at a step that did not reach its page";
            co_return false;
        }
    }
    co_return true;
}
