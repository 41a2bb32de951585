#pragma once
#include "common/basewidget/navigator.h"
#include "common/basewidget/route_args.h"
#include "common/basewidget/widget_gallery.h"
#include "scene.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <chrono>
#include <functional>

// What the features' scenes (features/<f>/<f>_scenes.cpp) share: waiting for what a
// step caused, the page on top, the dashboard and the widget gallery.
namespace SceneSteps {

// A scene that opens a new dashboard (its start-up data taken as loaded) and runs
// `steps` over it.
Scene overDashboard(const char *name, QList<Scene::Step> steps, bool signedIn = false);
// A scene on the widget gallery's page.
Scene inGallery(const char *name, QList<Scene::Step> steps);

// Looks every 50 ms until `reached` holds; false when it did not within `limit`.
// (Callers hand a named function: GCC 12 may destroy temporaries of a co_await
// expression twice.)
QCoro::Task<bool> until(std::function<bool()> reached, std::chrono::milliseconds limit);

template<typename Page>
Page *topPageAs(const QPointer<Navigator> &navigator)
{
    return navigator ? qobject_cast<Page *>(navigator->topPage()) : nullptr;
}

// True once the dashboard is the page on top (within 10 s).
QCoro::Task<bool> untilDashboard(QPointer<Navigator> nav);

// A page over the dashboard, opened once the configuration is there.
QCoro::Task<bool> openOverDashboard(Navigator *navigator, QString route, RouteArgs args);

// Scrolls `area` so that `target` stands `gap` below its top, then follows it while the
// page above it is still laid out anew (the window taking its size, pictures and lists
// coming in), until it stays where it is.
QCoro::Task<bool> scrollToSettled(QPointer<QScrollArea> area, QPointer<QWidget> target, int gap, int rounds);
// The same on the page that holds `target`: its nearest scroll area that scrolls up and
// down, at the block of that page which holds `target`.
QCoro::Task<bool> scrollPageToSettled(QPointer<QWidget> target, int gap);

// `count` (at most six) pictures of our own drawing, written as PNG files into a folder
// of the scenes in the temporary folder: what a customer would pick.
QStringList drawnPictures(int count);

// True once the widget gallery is the page on top (within 10 s).
QCoro::Task<bool> untilGallery(QPointer<Navigator> nav);

// The gallery scrolled so that `section` (one of its sections) is at its top.
QCoro::Task<bool> scrollGalleryToSection(QPointer<WidgetGallery> gallery, QPointer<QWidget> section);

// The gallery's section that holds its first `View`.
template<typename View>
QPointer<QWidget> gallerySectionOf(const QPointer<WidgetGallery> &gallery)
{
    QPointer<QWidget> section = gallery ? gallery->page()->findChild<View *>() : nullptr;
    while (section && section->parentWidget() && section->parentWidget() != gallery->page())
        section = section->parentWidget();
    return section;
}

// The gallery scrolled so that the section holding its first `View` is at its top.
template<typename View>
QCoro::Task<bool> scrollGalleryTo(Navigator *navigator)
{
    QPointer<WidgetGallery> gallery = topPageAs<WidgetGallery>(QPointer<Navigator>(navigator));
    QPointer<QWidget> section = gallerySectionOf<View>(gallery);
    const bool scrolled = co_await scrollGalleryToSection(gallery, section);
    co_return scrolled;
}

// As scrollGalleryTo, for sections added right as the gallery opens: the page may
// still be laid out anew (the window taking its size) after the first scroll, so the
// scroll follows the section until it stays where it is.
template<typename View>
QCoro::Task<bool> scrollGalleryToSettled(Navigator *navigator)
{
    const bool scrolled = co_await scrollGalleryTo<View>(navigator);
    QPointer<WidgetGallery> gallery = topPageAs<WidgetGallery>(QPointer<Navigator>(navigator));
    QPointer<QWidget> section = gallerySectionOf<View>(gallery);
    if (!scrolled || !section)
        co_return false;
    const bool settled = co_await scrollToSettled(gallery.data(), section, 8, 10);
    co_return settled;
}

} // namespace SceneSteps
