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

void RecordingNavigator::pushNamed(const QString &route, const RouteArgs &args)
{
    calls << Call{Kind::push, route, args, {}, {}};
    pages << route;
}

void RecordingNavigator::pushReplacementNamed(const QString &route, const RouteArgs &args)
{
    calls << Call{Kind::replace, route, args, {}, {}};
    if (!pages.isEmpty())
        pages.removeLast();
    pages << route;
}

void RecordingNavigator::pushNamedAndRemoveUntil(const QString &route, const RouteArgs &args)
{
    calls << Call{Kind::removeUntil, route, args, {}, {}};
    pages = QStringList{route};
    openOverlays.clear();
}

bool RecordingNavigator::pop()
{
    calls << Call{Kind::pop, {}, {}, {}, {}};
    if (!openOverlays.isEmpty()) {
        openOverlays.removeLast();
        return true;
    }
    if (pages.size() <= 1)
        return false;
    pages.removeLast();
    return true;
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
    openOverlays.removeAll(handle);
}

QStringList RecordingNavigator::openedRoutes() const
{
    QStringList out;
    for (const Call &call : calls)
        if (!call.route.isEmpty())
            out << call.route;
    return out;
}

const RecordingNavigator::Call *RecordingNavigator::last(Kind kind) const
{
    for (auto it = calls.crbegin(); it != calls.crend(); ++it)
        if (it->kind == kind)
            return &*it;
    return nullptr;
}
