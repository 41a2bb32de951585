#pragma once
#include "common/basewidget/route_args.h"

#include <QString>
#include <QtGlobal>

// How a page enters. `product` is the route of the product cards: it runs for a
// second and draws no transition, so the page shows at once and the route reports
// itself settled when the second is over. A route's transition is registered with it.
enum class Transition { none, product };

// An overlay opened by route, to close exactly that one later: by then the user may
// have closed it already or opened another on top.
struct OverlayHandle
{
    quint64 id = 0;
    bool isNull() const { return id == 0; }
    bool operator==(const OverlayHandle &) const = default;
};

// A page, to close or replace exactly that one later: a call that ends by leaving the
// page that started it (a payment handed to its gateway, a form sent) must not take
// whatever page is on top by then. The page's navigator gives it (Navigator::pageHandleOf).
struct PageHandle
{
    quint64 id = 0;
    bool isNull() const { return id == 0; }
    bool operator==(const PageHandle &) const = default;
};

struct OverlayOptions
{
    enum class Kind { bottomSheet, dialog, animatedDialog, topSheet };
    Kind kind = Kind::bottomSheet;
    // Bottom sheets: fill the height instead of taking the content's height.
    bool fullHeight = false;
    // Whether a barrier click, a drag and back may close it.
    bool dismissible = true;
};

// Pages by route name: what controllers and services use to move the user on, without
// knowing any screen. The routes come from the route table (common/basewidget/start_routes.h);
// a name the table does not hold opens its UnknownRoutePage.
//
// The program's implementation is the root window's Navigator (through RootNavigation
// while the window may not exist yet); tests hand a RecordingNavigator instead.
class RouteNavigator
{
public:
    virtual ~RouteNavigator() = default;

    // Opens the route on top of the current page; back returns to that page.
    virtual void pushNamed(const QString &route, const RouteArgs &args = {}) = 0;
    // Opens the route in place of the top route.
    virtual void pushReplacementNamed(const QString &route, const RouteArgs &args = {}) = 0;
    // Opens the route as the only page: every page and overlay below it is removed.
    virtual void pushNamedAndRemoveUntil(const QString &route, const RouteArgs &args = {}) = 0;
    // Removes the top route (an overlay first); the last page stays. False when nothing went.
    virtual bool pop() = 0;
    // Shows the route's page as a bottom sheet or dialog over the current page.
    virtual OverlayHandle showOverlayNamed(const QString &route, const RouteArgs &args = {},
                                           OverlayOptions options = {}) = 0;
    // Closes that overlay when it is still open; nothing otherwise.
    virtual void closeOverlay(OverlayHandle handle) = 0;
    // Opens the route as a page in that overlay's place when the overlay is still open
    // (a dialog whose request answered with the page that follows it); nothing
    // otherwise. True when it was replaced.
    virtual bool replaceOverlayNamed(OverlayHandle overlay, const QString &route, const RouteArgs &args = {}) = 0;
    // Closes that page when it is still open (wherever it stands: pages above it stay);
    // nothing otherwise. The last page stays. True when it went.
    virtual bool closePage(PageHandle page) = 0;
    // Opens the route in that page's place when the page is still open (pages and
    // overlays above it stay); nothing otherwise. True when it was replaced.
    virtual bool replacePageNamed(PageHandle page, const QString &route, const RouteArgs &args = {}) = 0;
    // Whether that page is still open, wherever it stands: an answer that belongs to a
    // page the user has left changes nothing.
    virtual bool isPageOpen(PageHandle page) const = 0;
    // The route name of the page on top ("" when none or unnamed).
    virtual QString topRouteName() const = 0;
};
