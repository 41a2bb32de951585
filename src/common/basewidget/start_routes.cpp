/*
 * Maps route names to page factories, builds pages from them, and holds the helpers that lead back
 * to the dashboard or to the login screen. The ways of registering a screen all end in
 * addFactory(), which keeps one entry per name; create() and createIn() look that entry up and
 * fall back to an UnknownRoutePage. The helpers that start from a widget first find its navigator
 * with navigatorFor() and then decide by the pages it holds.
 */
#include "common/basewidget/start_routes.h"
#include "app_context.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/unknown_route_page.h"

RouteTable &routeTable()
{
    // Made on the first call, so a registration during start-up never meets a table not yet
    // constructed.
    static RouteTable table;
    return table;
}

void RouteTable::add(const QString &route, std::function<QWidget *()> make, Transition transition)
{
    addFactory(route, [make = std::move(make)](const RouteArgs &) { return make(); }, transition);
}

void RouteTable::addParented(const QString &route, std::function<QWidget *(QWidget *parent)> make,
                             Transition transition)
{
    // addFactory() writes a whole new entry with an empty makeIn, so makeIn is set after it; the
    // other order would lose it. The lambda copies make because the original is moved into makeIn.
    addFactory(route, [make](const RouteArgs &) { return make(nullptr); }, transition);
    m_entries[route].makeIn = std::move(make);
}

QWidget *RouteTable::createIn(const QString &route, QWidget *parent) const
{
    const auto it = m_entries.constFind(route);
    if (it != m_entries.cend() && it->makeIn) {
        if (QWidget *page = it->makeIn(parent))
            return page;
    }
    // Reached for an unknown route, one without makeIn, or a makeIn that gave null; create() never
    // gives null, so page is used unchecked.
    QWidget *page = create(route);
    page->setParent(parent);
    return page;
}

void RouteTable::addFactory(const QString &route, Factory make, Transition transition)
{
    m_entries.insert(route, Entry{std::move(make), transition, {}});
}

Transition RouteTable::transitionOf(const QString &route) const
{
    const auto it = m_entries.constFind(route);
    return it == m_entries.cend() ? Transition::none : it->transition;
}

QWidget *RouteTable::create(const QString &route, const RouteArgs &args) const
{
    const auto it = m_entries.constFind(route);
    if (it != m_entries.cend()) {
        if (QWidget *page = it->make(args))
            return page;
    } else {
        qWarning().noquote() << "No screen is registered for route" << route;
    }
    return new UnknownRoutePage(route);
}

namespace StartRoutes {

Navigator *navigatorFor(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (auto *navigator = qobject_cast<Navigator *>(const_cast<QWidget *>(w)))
            return navigator;
    }
    return navigatorKey.navigator();
}

void openDashBoardAsOnlyPage(RouteNavigator *navigator)
{
    if (navigator)
        navigator->pushNamedAndRemoveUntil(dashboard);
}

void leavePage(const QWidget *page)
{
    Navigator *navigator = navigatorFor(page);
    if (!navigator)
        return;
    if (navigator->canPop())
        navigator->pop();
    else
        openDashBoardAsOnlyPage(navigator);
}

bool hasPageBelow(const QWidget *page)
{
    const Navigator *navigator = navigatorFor(page);
    return navigator && navigator->depth() > 1;
}

void openDashBoardAloneFrom(const QWidget *from)
{
    Navigator *navigator = navigatorFor(from);
    if (!navigator)
        return;
    const QList<QWidget *> pages = navigator->pages();
    for (const QWidget *w = from; w; w = w->parentWidget()) {
        // A closed page may still exist with its parents, so the walk asks whether an ancestor is
        // among the open pages or is the top overlay.
        if (pages.contains(const_cast<QWidget *>(w)) || w == navigator->topOverlay()) {
            openDashBoardAsOnlyPage(navigator);
            return;
        }
    }
}

bool openDashBoardIfAlone(const QWidget *page)
{
    Navigator *navigator = navigatorFor(page);
    if (!navigator || navigator->canPop())
        return false;
    openDashBoardAsOnlyPage(navigator);
    return true;
}

void openLoginScreen(RouteNavigator *navigator)
{
    if (navigator)
        navigator->pushNamed(login);
}

} // namespace StartRoutes
