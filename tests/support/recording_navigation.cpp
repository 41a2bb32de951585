/*
 * Stands in for the window in controller tests by keeping what it is told in plain lists. The
 * navigator does two things on each call: it adds to the log in `calls`, and it changes a small
 * model of open pages and overlays that later calls and queries consult. Tests may edit `pages`
 * directly, so methods that change single entries first bring the private list of page handles
 * back in step.
 */
#include "recording_navigation.h"

QStringList RecordingMessageSink::toastTexts() const
{
    QStringList out;
    for (const ToastMessage &toast : toasts)
        out << toast.text;
    return out;
}

QStringList RecordingMessageSink::errorTexts() const
{
    QStringList out;
    for (const ToastMessage &toast : toasts)
        if (toast.isError)
            out << toast.text;
    return out;
}

QStringList RecordingMessageSink::barTexts() const
{
    QStringList out;
    for (const SnackBarMessage &bar : bars)
        out << bar.text;
    return out;
}

void RecordingMessageSink::clear()
{
    toasts.clear();
    bars.clear();
    removedBars.clear();
}

void RecordingNavigator::syncPageHandles()
{
    // Only the lengths are compared, and the end gives way: with three pages seeded and one handle
    // known, two new handles are added; with pages taken off the top, their handles go. Counters
    // only rise, so a handle is never given out twice.
    while (m_pageHandles.size() > pages.size())
        m_pageHandles.removeLast();
    while (m_pageHandles.size() < pages.size())
        m_pageHandles << PageHandle{++m_lastPageHandle};
}

int RecordingNavigator::pageIndexOf(PageHandle page)
{
    syncPageHandles();
    return page.isNull() ? -1 : int(m_pageHandles.indexOf(page));
}

PageHandle RecordingNavigator::pageHandle(int index)
{
    syncPageHandles();
    // Any negative index means the top page; on an empty stack it becomes -1 and gives a null
    // handle.
    if (index < 0)
        index = int(pages.size()) - 1;
    return index >= 0 && index < m_pageHandles.size() ? m_pageHandles[index] : PageHandle{};
}

void RecordingNavigator::pushNamed(const QString &route, const RouteArgs &args)
{
    // Must come before the page is added. If a seeded page had no handle yet, the new page's
    // handle would land at the seeded page's index.
    syncPageHandles();
    calls << Call{Kind::push, route, args, {}, {}};
    pages << route;
    m_pageHandles << PageHandle{++m_lastPageHandle};
}

void RecordingNavigator::pushReplacementNamed(const QString &route, const RouteArgs &args)
{
    syncPageHandles();
    calls << Call{Kind::replace, route, args, {}, {}};
    if (!pages.isEmpty()) {
        pages.removeLast();
        m_pageHandles.removeLast();
    }
    pages << route;
    m_pageHandles << PageHandle{++m_lastPageHandle};
}

void RecordingNavigator::pushNamedAndRemoveUntil(const QString &route, const RouteArgs &args)
{
    calls << Call{Kind::removeUntil, route, args, {}, {}};
    // Both lists are replaced whole, so no syncing is needed first; overlays go with the pages
    // they lay over.
    pages = QStringList{route};
    m_pageHandles = {PageHandle{++m_lastPageHandle}};
    openOverlays.clear();
}

bool RecordingNavigator::pop()
{
    syncPageHandles();
    calls << Call{Kind::pop, {}, {}, {}, {}};
    // Overlays lie above the pages, so the latest one is closed first and the page stack stays as
    // it is.
    if (!openOverlays.isEmpty()) {
        openOverlays.removeLast();
        return true;
    }
    // The last page stays; the call is logged all the same.
    if (pages.size() <= 1)
        return false;
    pages.removeLast();
    m_pageHandles.removeLast();
    return true;
}

bool RecordingNavigator::closePage(PageHandle page)
{
    const int index = pageIndexOf(page);
    // Decided before logging, so the entry can tell whether anything changed. The only page left
    // is not closed, even when its handle is valid.
    const bool applied = index >= 0 && pages.size() > 1;
    calls << Call{Kind::closePage, {}, {}, {}, {}, page, applied};
    if (!applied)
        return false;
    pages.removeAt(index);
    m_pageHandles.removeAt(index);
    return true;
}

bool RecordingNavigator::replacePageNamed(PageHandle page, const QString &route, const RouteArgs &args)
{
    const int index = pageIndexOf(page);
    calls << Call{Kind::replacePage, route, args, {}, {}, page, index >= 0};
    if (index < 0)
        return false;
    pages[index] = route;
    // A new page in the same place gets a new handle, so the old page's handle no longer finds
    // anything and a late call with it is refused.
    m_pageHandles[index] = PageHandle{++m_lastPageHandle};
    return true;
}

bool RecordingNavigator::isPageOpen(PageHandle page) const
{
    // A page a test took off `pages` itself takes its handle with it (see syncPageHandles).
    const qsizetype index = page.isNull() ? -1 : m_pageHandles.indexOf(page);
    // Being const, this cannot sync, so the second check covers handles left beyond the end of a
    // shortened stack.
    return index >= 0 && index < pages.size();
}

OverlayHandle RecordingNavigator::showOverlayNamed(const QString &route, const RouteArgs &args, OverlayOptions options)
{
    const OverlayHandle handle{++m_lastHandle};
    calls << Call{Kind::overlay, route, args, options, handle};
    openOverlays << handle;
    return handle;
}

void RecordingNavigator::closeOverlay(OverlayHandle handle)
{
    calls << Call{Kind::closeOverlay, {}, {}, {}, handle};
    // A handle that is not open changes nothing here, though the call is still logged.
    openOverlays.removeAll(handle);
}

bool RecordingNavigator::replaceOverlayNamed(OverlayHandle overlay, const QString &route, const RouteArgs &args)
{
    const bool open = !overlay.isNull() && openOverlays.contains(overlay);
    calls << Call{Kind::replaceOverlay, route, args, {}, overlay, {}, open};
    if (!open)
        return false;
    // The overlay goes and the new page is put on top of the stack; the page beneath it stays.
    openOverlays.removeAll(overlay);
    syncPageHandles();
    pages << route;
    m_pageHandles << PageHandle{++m_lastPageHandle};
    return true;
}

QStringList RecordingNavigator::openedRoutes() const
{
    QStringList out;
    // Calls that only close have an empty route, and refused replacements have `applied` false;
    // both are left out.
    for (const Call &call : calls)
        if (!call.route.isEmpty() && call.applied)
            out << call.route;
    return out;
}

const RecordingNavigator::Call *RecordingNavigator::last(Kind kind) const
{
    // Searched from the newest call back. The result points into `calls`, so it must not be kept
    // across further calls to the navigator.
    for (auto it = calls.crbegin(); it != calls.crend(); ++it)
        if (it->kind == kind)
            return &*it;
    return nullptr;
}
