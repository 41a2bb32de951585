#pragma once
#include "app_context.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/route_navigator.h"

#include <QPointer>

// Opens an overlay by route on the run's navigation, the one the controllers close
// overlays through, and hands the new overlay its handle: a request it sends then
// closes exactly that overlay, if it is still open. None when no window shows.
template<typename Overlay>
Overlay *showOverlayRoute(const QString &route, const RouteArgs &args, OverlayOptions options)
{
    Navigator *root = navigatorKey.navigator();
    if (!root || !sl.isRegistered<RouteNavigator>())
        return nullptr;
    const OverlayHandle handle = sl.get<RouteNavigator>()->showOverlayNamed(route, args, options);
    auto *overlay = qobject_cast<Overlay *>(root->topOverlay());
    if (overlay)
        overlay->setOverlayHandle(handle);
    return overlay;
}
