#pragma once
#include "common/basewidget/route_navigator.h"
#include "helper/message_sink.h"

#include <QHash>
#include <QPointer>

class Navigator;

// The root window's navigator as controllers and services see it: pages by route and
// messages, sent to whichever navigator the app root shows at the time of the call
// (navigatorKey). The registry hands one to every controller; it exists before the
// window does, and without a window routes and messages are dropped with a debug line.
class RootNavigation final : public RouteNavigator, public MessageSink
{
public:
    void pushNamed(const QString &route, const RouteArgs &args = {}) override;
    void pushReplacementNamed(const QString &route, const RouteArgs &args = {}) override;
    void pushNamedAndRemoveUntil(const QString &route, const RouteArgs &args = {}) override;
    bool pop() override;
    OverlayHandle showOverlayNamed(const QString &route, const RouteArgs &args = {},
                                   OverlayOptions options = {}) override;
    void closeOverlay(OverlayHandle handle) override;
    bool replaceOverlayNamed(OverlayHandle overlay, const QString &route, const RouteArgs &args = {}) override;
    // Page handles name one page of one navigator for the whole run: they go to the
    // navigator shown now, which does nothing with another's.
    bool closePage(PageHandle page) override;
    bool replacePageNamed(PageHandle page, const QString &route, const RouteArgs &args = {}) override;
    bool isPageOpen(PageHandle page) const override;
    QString topRouteName() const override;

    void showToast(const ToastMessage &toast) override;
    int showSnackBar(const SnackBarMessage &bar) override;
    void removeSnackBar(int id) override;

private:
    Navigator *navigator(const QString &what) const;

    // Ids are given out here: the root navigator may change between showing a bar or
    // an overlay and taking it away, and the old one's ids mean nothing to the new one.
    struct Shown
    {
        QPointer<Navigator> navigator;
        quint64 id = 0;
    };
    QHash<quint64, Shown> m_overlays;
    QHash<int, Shown> m_bars;
    quint64 m_lastOverlay = 0;
    int m_lastBar = 0;
};
