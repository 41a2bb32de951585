/*
 * Forwards each call to the navigator that navigatorKey holds at that moment. For overlays and
 * snack bars it gives out ids of its own and remembers, under each, the navigator that showed the
 * item and that navigator's id for it, so a later close reaches the right one. Page handles pass
 * through unchanged.
 */
#include "common/basewidget/root_navigation.h"
#include "app_context.h"
#include "common/basewidget/navigator.h"

#include <QDebug>

namespace {
// Handles of things closed by the user are never given back; the oldest are forgotten
// once this many newer ones exist.
constexpr int kRemembered = 64;

// Drops entries whose navigator is gone or whose id is at least kRemembered behind the newest. It
// runs before the new entry goes in: with newest 100, ids up to 36 go and 37 to 99 may stay, so at
// most 64 are held.
template<typename Key, typename Value>
void forgetOld(QHash<Key, Value> &shown, Key newest)
{
    for (auto it = shown.begin(); it != shown.end();)
        it = (!it->navigator || newest - it.key() >= Key(kRemembered)) ? shown.erase(it) : std::next(it);
}
} // namespace

// Null without a window, so callers must check. Calls that only ask or close use navigatorKey
// directly and log nothing.
Navigator *RootNavigation::navigator(const QString &what) const
{
    Navigator *root = navigatorKey.navigator();
    if (!root)
        qDebug().noquote() << "No window for" << what;
    return root;
}

void RootNavigation::pushNamed(const QString &route, const RouteArgs &args)
{
    if (Navigator *root = navigator(route))
        root->pushNamed(route, args);
}

void RootNavigation::pushReplacementNamed(const QString &route, const RouteArgs &args)
{
    if (Navigator *root = navigator(route))
        root->pushReplacementNamed(route, args);
}

void RootNavigation::pushNamedAndRemoveUntil(const QString &route, const RouteArgs &args)
{
    if (Navigator *root = navigator(route))
        root->pushNamedAndRemoveUntil(route, args);
}

bool RootNavigation::pop()
{
    Navigator *root = navigatorKey.navigator();
    return root && root->pop();
}

OverlayHandle RootNavigation::showOverlayNamed(const QString &route, const RouteArgs &args, OverlayOptions options)
{
    Navigator *root = navigator(route);
    if (!root)
        return {};
    const OverlayHandle shown = root->showOverlayNamed(route, args, options);
    if (shown.isNull())
        return {};
    // Counting starts at 1, since 0 is the null handle.
    const quint64 id = ++m_lastOverlay;
    forgetOld(m_overlays, id);
    m_overlays.insert(id, Shown{root, shown.id});
    return OverlayHandle{id};
}

void RootNavigation::closeOverlay(OverlayHandle handle)
{
    // An unknown or already closed handle yields an empty Shown, whose null navigator makes this
    // do nothing; so does a navigator destroyed meanwhile.
    const Shown shown = m_overlays.take(handle.id);
    if (shown.navigator)
        shown.navigator->closeOverlay(OverlayHandle{shown.id});
}

bool RootNavigation::replaceOverlayNamed(OverlayHandle overlay, const QString &route, const RouteArgs &args)
{
    // Looked up without removing: if the replacement fails, the handle must still be able to close
    // the overlay.
    const Shown shown = m_overlays.value(overlay.id);
    if (!shown.navigator || !shown.navigator->replaceOverlayNamed(OverlayHandle{shown.id}, route, args))
        return false;
    m_overlays.remove(overlay.id);
    return true;
}

bool RootNavigation::closePage(PageHandle page)
{
    Navigator *root = navigatorKey.navigator();
    return root && root->closePage(page);
}

bool RootNavigation::replacePageNamed(PageHandle page, const QString &route, const RouteArgs &args)
{
    Navigator *root = navigator(route);
    return root && root->replacePageNamed(page, route, args);
}

bool RootNavigation::isPageOpen(PageHandle page) const
{
    Navigator *root = navigatorKey.navigator();
    return root && root->isPageOpen(page);
}

QString RootNavigation::topRouteName() const
{
    Navigator *root = navigatorKey.navigator();
    return root ? root->topRouteName() : QString();
}

void RootNavigation::showToast(const ToastMessage &toast)
{
    if (Navigator *root = navigator(QStringLiteral("the message: ") + toast.text))
        root->showToast(toast);
}

int RootNavigation::showSnackBar(const SnackBarMessage &bar)
{
    Navigator *root = navigator(QStringLiteral("the message: ") + bar.text);
    if (!root)
        return 0;
    const int shown = root->showSnackBar(bar);
    // 0 is passed on as "not shown", without using up an id.
    if (shown == 0)
        return 0;
    const int id = ++m_lastBar;
    forgetOld(m_bars, id);
    m_bars.insert(id, Shown{root, quint64(shown)});
    return id;
}

void RootNavigation::removeSnackBar(int id)
{
    const Shown shown = m_bars.take(id);
    if (shown.navigator)
        shown.navigator->removeSnackBar(int(shown.id));
}
