#pragma once
#include "common/basewidget/route_navigator.h"
#include "helper/message_sink.h"

#include <QList>
#include <QString>

// What a controller would have shown, for tests without a window: hand it to the
// controller in place of the root window's sink and read the lists.
class RecordingMessageSink final : public MessageSink
{
public:
    void showToast(const ToastMessage &toast) override { toasts << toast; }
    int showSnackBar(const SnackBarMessage &bar) override
    {
        bars << bar;
        return int(bars.size());
    }
    void removeSnackBar(int id) override { removedBars << id; }

    // The texts of the toasts, in order.
    QStringList toastTexts() const;
    QStringList errorTexts() const;
    QStringList barTexts() const;
    void clear();

    QList<ToastMessage> toasts;
    QList<SnackBarMessage> bars; // a bar's id is its position in this list plus one
    QList<int> removedBars;
};

// Where a controller would have sent the user, for tests without a window. Routes are
// recorded, not built; the "top route" follows the calls so that a controller that
// looks before it opens sees what it opened.
class RecordingNavigator final : public RouteNavigator
{
public:
    enum class Kind { push, replace, removeUntil, pop, overlay, closeOverlay, closePage, replacePage, replaceOverlay };
    struct Call
    {
        Kind kind;
        QString route; // none for pop and closeOverlay
        RouteArgs args;
        OverlayOptions options;
        OverlayHandle handle; // the overlay opened, closed or replaced
        PageHandle page{};    // the page closed or replaced (closePage, replacePage)
        bool applied = true;  // false: that page was no longer open, nothing changed
    };

    void pushNamed(const QString &route, const RouteArgs &args = {}) override;
    void pushReplacementNamed(const QString &route, const RouteArgs &args = {}) override;
    void pushNamedAndRemoveUntil(const QString &route, const RouteArgs &args = {}) override;
    bool pop() override;
    OverlayHandle showOverlayNamed(const QString &route, const RouteArgs &args = {},
                                   OverlayOptions options = {}) override;
    void closeOverlay(OverlayHandle handle) override;
    // Recorded either way; the page opens only while the overlay is still open.
    bool replaceOverlayNamed(OverlayHandle overlay, const QString &route, const RouteArgs &args = {}) override;
    // Recorded either way; the page stack changes only while the page is still open.
    bool closePage(PageHandle page) override;
    bool replacePageNamed(PageHandle page, const QString &route, const RouteArgs &args = {}) override;
    bool isPageOpen(PageHandle page) const override;
    QString topRouteName() const override { return pages.isEmpty() ? QString() : pages.last(); }

    // The route names of the calls that opened something, in order (a replacement of a
    // page that had gone opened nothing).
    QStringList openedRoutes() const;
    // The last call of that kind, or null.
    const Call *last(Kind kind) const;

    QList<Call> calls;
    // The handle of the page at `index` of `pages` (the top one by default), as a page
    // would ask its navigator for it; null when there is no such page.
    PageHandle pageHandle(int index = -1);

    // The page stack as the calls left it; tests may seed it.
    QStringList pages;
    QList<OverlayHandle> openOverlays;

private:
    // One handle per entry of `pages`, in step with it (pages seeded by a test get
    // theirs when first asked).
    void syncPageHandles();
    int pageIndexOf(PageHandle page);

    QList<PageHandle> m_pageHandles;
    quint64 m_lastHandle = 0;
    quint64 m_lastPageHandle = 0;
};
