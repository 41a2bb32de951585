#pragma once
#include "common/basewidget/route_args.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class Navigator;

// A named picture of the program: what `--scene NAME` opens once the start-up has
// settled, and what scripts/screenshots.sh photographs. Each feature keeps its own in
// features/<f>/<f>_scenes.cpp, handed over by its module.
struct Scene
{
    // One step that drives the real screens and controllers (a click, a back), then
    // waits for what it caused; false when that never came. Steps run in order.
    using Step = std::function<QCoro::Task<bool>(Navigator *navigator)>;

    enum class Start {
        // Once the splash has handed over to its first page.
        firstPage,
        // Once the splash shows its retry view (no configuration could be had).
        splashRetry,
    };

    // How the sample shop runs for the scene's picture.
    enum class Shop {
        sample,
        // No shop to reach at all.
        none,
    };

    QString name{};
    Start start = Start::firstPage;
    // The route opened as the only page (none: the page the start-up reached stays; so
    // does the route when the start-up already shows it).
    QString route{};
    RouteArgs args{};
    QList<Step> steps{};
    // A customer signs in first (with the phone and password of setCustomer), through
    // the account operations as the sign-in screen would, before the route opens.
    bool signedIn = false;
    Shop shop = Shop::sample;
    // The sample shop's own options for it ("--theme", "theme_aster"; "--maintenance").
    QStringList shopOptions{};
    // A first start: the introduction has not been seen yet.
    bool firstStart = false;
};

namespace Scenes {
// The shared views in their states, on a page of its own that only this scene opens.
inline const QString galleryRoute = QStringLiteral("WidgetGallery");
} // namespace Scenes
