/*
 * Building blocks for scenes: makers of scene records, coroutines that wait for the screens to
 * reach a state, scrolling, and sample pictures. The waits go through `until`, which polls a
 * condition while the event loop keeps running. Widgets can therefore vanish during any wait, so
 * pointers are held as QPointer and tested again afterwards. Failure is reported as false rather
 * than thrown, which lets a scene's step pass the result on.
 */
#include "scene_steps.h"

#include "app_context.h"
#include "features/dashboard/dashboard_routes.h"
#include "features/dashboard/screens/dashboard_screen.h"
#include "features/splash/controllers/splash_controller.h"

#include <QCoro/QCoroTimer>
#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QStandardPaths>
#include <QTimer>

using namespace std::chrono_literals;

namespace SceneSteps {

Scene overDashboard(const char *name, QList<Scene::Step> steps, bool signedIn)
{
    // Fields not named here keep the defaults of Scene, such as starting at the first page with
    // the sample shop.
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
    // The limit counts pauses, not clock time, so slow checks add to it. With 400 ms the loop
    // looks eight times, at 0 to 350, and the return below looks once more at 400.
    for (auto waited = 0ms; waited < limit; waited += 50ms) {
        if (reached())
            co_return true;
        // The single-shot timer has to be started anew before each await, as it stops after every
        // timeout.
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
    // The navigator may have been destroyed during the wait, so it is tested again before use.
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
        // Measured within the scrolled content, so scrolling itself does not change it; only a new
        // layout does. With a gap of 8, a target at 600 scrolls to 592; if content above then
        // grows by 120, the next round scrolls to 712.
        const int at = target->mapTo(area->widget(), QPoint()).y();
        area->verticalScrollBar()->setValue(at - gap);
        const std::function<bool()> moved = [area, target, at] {
            // A destroyed area or target also ends the wait, and the checks that follow turn that
            // into false.
            return !area || !target || target->mapTo(area->widget(), QPoint()).y() != at;
        };
        const bool changed = co_await until(moved, 400ms);
        if (!changed)
            break;
    }
    // Running out of rounds is no failure; only a lost area or target is.
    co_return area && target;
}

QCoro::Task<bool> scrollPageToSettled(QPointer<QWidget> target, int gap)
{
    QPointer<QScrollArea> area;
    QPointer<QWidget> block = target;
    // Areas whose vertical bar is always off, such as sideways strips, are passed over in favour
    // of one further out.
    for (QWidget *at = target ? target->parentWidget() : nullptr; at && !area; at = at->parentWidget()) {
        auto *found = qobject_cast<QScrollArea *>(at);
        if (found && found->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
            area = found;
    }
    if (!area)
        co_return false;
    // Climbs to the direct child of the scrolled content: for a button inside a card on the page,
    // the card is what gets scrolled to.
    while (block && block->parentWidget() && block->parentWidget() != area->widget())
        block = block->parentWidget();
    const bool settled = co_await scrollToSettled(area, block, gap, 10);
    co_return settled;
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
        // The scroll bar clamps its value to its maximum, so a section at 900 needs a maximum of
        // at least 892 before it can reach the top. y() counts from the parent, so the section
        // must be a direct child of the gallery's page.
        return gallery && section && section->y() > 0 && gallery->verticalScrollBar()->maximum() >= section->y() - 8;
    };
    const bool reachable = co_await until(inRange, 5s);
    if (!reachable || !gallery || !section)
        co_return false;
    gallery->verticalScrollBar()->setValue(section->y() - 8);
    co_return true;
}

QStringList drawnPictures(int count)
{
    const QString folder =
        QStandardPaths::writableLocation(QStandardPaths::TempLocation) + QStringLiteral("/qorvel-scene-pictures");
    QDir().mkpath(folder);
    static const QColor colours[] = {QColor(0x1B, 0x5B, 0x70), QColor(0xC9, 0xAE, 0x53), QColor(0x64, 0x84, 0x75),
                                     QColor(0x10, 0x2D, 0x40), QColor(0xB6, 0xA4, 0x51), QColor(0x0D, 0x56, 0x70)};
    QStringList paths;
    // Capped at the six colours above; a count of zero or less gives an empty list.
    for (int i = 0; i < qMin(count, 6); ++i) {
        QImage picture(480, 480, QImage::Format_RGB32);
        QPainter p(&picture);
        QLinearGradient fill(0, 0, 480, 480);
        fill.setColorAt(0, colours[i].lighter(160));
        fill.setColorAt(1, colours[i]);
        // A new QImage starts with uninitialised pixels, so the fill has to cover the whole
        // picture.
        p.fillRect(picture.rect(), fill);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 170));
        p.drawEllipse(QPointF(160 + 30 * i, 200), 90, 90);
        // Three places on in the palette, wrapping round, so the shape never takes its own
        // background's colour: index 4 uses colour 1.
        p.setBrush(colours[(i + 3) % 6]);
        p.drawRoundedRect(QRectF(230, 260, 170, 120), 24, 24);
        p.end();
        // Names run from picture-1.png and are the same on every call, so a later call writes over
        // the earlier files.
        const QString path = folder + QStringLiteral("/picture-%1.png").arg(i + 1);
        picture.save(path);
        paths << path;
    }
    return paths;
}

} // namespace SceneSteps
