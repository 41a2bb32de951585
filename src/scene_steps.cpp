#include "scene_steps.h"

#include "app_context.h"
#include "features/dashboard/dashboard_routes.h"
#include "features/dashboard/screens/dashboard_screen.h"
#include "features/splash/controllers/splash_controller.h"

#include <QCoro/QCoroTimer>
#include <QTimer>

using namespace std::chrono_literals;

namespace SceneSteps {

Scene overDashboard(const char *name, QList<Scene::Step> steps, bool signedIn)
{
    return {.name = QString::fromLatin1(name), .route = DashboardRoutes::dashboard, .args = DashBoardArgs{true},
            .steps = std::move(steps), .signedIn = signedIn};
}

Scene inGallery(const char *name, QList<Scene::Step> steps)
{
    return {.name = QString::fromLatin1(name), .route = Scenes::galleryRoute, .steps = std::move(steps)};
}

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

QCoro::Task<bool> untilDashboard(QPointer<Navigator> nav)
{
    const std::function<bool()> dashboardShows = [nav] { return topPageAs<DashBoardScreen>(nav) != nullptr; };
    const bool shown = co_await until(dashboardShows, 10s);
    co_return shown;
}

QCoro::Task<bool> openOverDashboard(Navigator *navigator, QString route, RouteArgs args)
{
    QPointer<Navigator> nav(navigator);
    const std::function<bool()> configured = [] {
        const SplashController *splash = runController<SplashController>();
        return splash && splash->configModel;
    };
    const bool ready = co_await until(configured, 10s);
    if (!ready || !nav)
        co_return false;
    nav->pushNamed(route, args);
    const std::function<bool()> shows = [nav, route] { return nav && nav->topRouteName() == route; };
    const bool shown = co_await until(shows, 10s);
    co_return shown;
}

QCoro::Task<bool> scrollToSettled(QPointer<QScrollArea> area, QPointer<QWidget> target, int gap, int rounds)
{
    for (int round = 0; round < rounds; ++round) {
        if (!area || !target)
            co_return false;
        const int at = target->mapTo(area->widget(), QPoint()).y();
        area->verticalScrollBar()->setValue(at - gap);
        const std::function<bool()> moved = [area, target, at] {
            return !area || !target || target->mapTo(area->widget(), QPoint()).y() != at;
        };
        const bool changed = co_await until(moved, 400ms);
        if (!changed)
            break;
    }
    co_return area && target;
}

QCoro::Task<bool> untilGallery(QPointer<Navigator> nav)
{
    const std::function<bool()> galleryShows = [nav] { return topPageAs<WidgetGallery>(nav) != nullptr; };
    const bool shown = co_await until(galleryShows, 10s);
    co_return shown;
}

QCoro::Task<bool> scrollGalleryToSection(QPointer<WidgetGallery> gallery, QPointer<QWidget> section)
{
    if (!gallery || !section)
        co_return false;
    // Sections added a moment ago have their place, and the page its scroll range, once
    // the page has been laid out (until then a new section stands at the top).
    const std::function<bool()> inRange = [gallery, section] {
        return gallery && section && section->y() > 0 && gallery->verticalScrollBar()->maximum() >= section->y() - 8;
    };
    const bool reachable = co_await until(inRange, 5s);
    if (!reachable || !gallery || !section)
        co_return false;
    gallery->verticalScrollBar()->setValue(section->y() - 8);
    co_return true;
}

} // namespace SceneSteps
