#pragma once
#include "common/basewidget/route_navigator.h"
#include "helper/message_sink.h"

#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

class QStackedLayout;
class SnackBarHost;
class ToastHost;

// A page that wants the back key before the navigator pops it.
class BackHandler
{
public:
    virtual ~BackHandler() = default;
    // True when the page consumed the back request.
    virtual bool handleBack() = 0;
};

// The one navigation layer of the program, over the root window.
//
// Routes form one stack, bottom to top: full-window pages and, over them, modal
// overlays (bottom sheets and dialogs) on a dimmed barrier. A page pushed while an
// overlay is open covers it; popping that page shows the overlay again. Toasts and
// snack bars float above everything.
//
// Ownership: the navigator owns every page and overlay content it is given. Removing
// a route deletes its widget (later, through the event loop, so a page may remove
// itself from its own button). Deleting a page or an overlay's content from outside
// removes its route. Connect to a widget's destroyed() signal to learn that it is gone.
//
// Back (Esc, Alt+Left, the mouse back button, Qt::Key_Back) goes to the top overlay
// (closed when dismissible, otherwise swallowed), then to the top page when it is a
// BackHandler that consumes it, and otherwise pops the top page.
//
// Pages and overlays open by route name through the route table (RouteNavigator), and
// toasts and snack bars come through MessageSink: controllers see only those two
// interfaces. Views may also hand it widgets they built.
class Navigator : public QWidget, public RouteNavigator, public MessageSink
{
    Q_OBJECT
public:
    explicit Navigator(QWidget *parent = nullptr);
    ~Navigator() override;

    // Pages. A null page or one already on the stack is ignored.
    void push(QWidget *page, const QString &routeName = {}, Transition transition = Transition::none);
    // Opens the page in place of the top route (a page or an overlay).
    void pushReplacement(QWidget *page, const QString &routeName = {}, Transition transition = Transition::none);
    // Opens the page as the only route: every page and overlay below it is removed.
    void pushAndRemoveUntil(QWidget *page, const QString &routeName = {}, Transition transition = Transition::none);
    // Removes the top route: the top overlay when there is one, else the top page.
    // The last page is never removed; false when nothing was.
    bool pop() override;

    // The same by route name: the page comes from the route table (its UnknownRoutePage
    // when the table has no screen for it), with the transition registered for the route.
    void pushNamed(const QString &route, const RouteArgs &args = {}) override;
    void pushReplacementNamed(const QString &route, const RouteArgs &args = {}) override;
    void pushNamedAndRemoveUntil(const QString &route, const RouteArgs &args = {}) override;
    bool canPop() const;
    // Removes routes until the first page is on top and no overlay is open.
    void popUntilFirst();

    // Pages by handle: a page's handle while it is on this navigator (null otherwise).
    // Handles are never given twice in a run, by this navigator or another.
    PageHandle pageHandleOf(const QWidget *page) const;
    bool closePage(PageHandle page) override;
    bool replacePageNamed(PageHandle page, const QString &route, const RouteArgs &args = {}) override;
    bool isPageOpen(PageHandle page) const override { return pageRoute(page) != nullptr; }

    int depth() const;
    QWidget *topPage() const;
    QString topRouteName() const override;
    QList<QWidget *> pages() const;
    static QString routeNameOf(const QWidget *page);
    // True during the settling time of a route pushed with a transition.
    bool isTransitioning() const { return m_transitionTimer.isActive(); }
    void setProductTransitionDuration(std::chrono::milliseconds duration) { m_productTransition = duration; }

    // Overlays. Each takes ownership of `content` and returns the frame that holds it.
    // A bottom sheet slides in from the bottom; it fills the height when fullHeight,
    // else it takes its content's height (at most 90 % of the window). A dismissible
    // sheet closes on a barrier click, on back and when dragged down.
    QWidget *showBottomSheet(QWidget *content, bool fullHeight = false, bool dismissible = true);
    // A centred dialog; barrierDismissible lets a barrier click and back close it.
    QWidget *showDialog(QWidget *content, bool barrierDismissible = true);
    // A dialog that a click outside never closes and that turns in about its left
    // edge while it fades in. `dismissible` lets back close it; otherwise only its own
    // buttons do (through closeOverlay or pop).
    QWidget *showAnimatedDialog(QWidget *content, bool dismissible = true);
    // A sheet across the top of the window that slides down into place on an ease-out
    // curve, over a barrier of black at 50 %; a click outside and back close it.
    QWidget *showTopSheet(QWidget *content);
    void setAnimatedDialogDuration(std::chrono::milliseconds duration) { m_turnDuration = duration; }
    bool hasOverlay() const;
    int overlayCount() const;
    // The content of the top overlay that is showing (none when a page covers them).
    QWidget *topOverlay() const;
    // Closes the overlay that holds `content` (or the top overlay when null).
    void closeOverlay(QWidget *content = nullptr);
    // An overlay by route: the route's page as a sheet or dialog, and its handle.
    OverlayHandle showOverlayNamed(const QString &route, const RouteArgs &args = {},
                                   OverlayOptions options = {}) override;
    void closeOverlay(OverlayHandle handle) override;
    bool replaceOverlayNamed(OverlayHandle overlay, const QString &route, const RouteArgs &args = {}) override;
    // Lays the overlays out again: for a sheet whose content changed its height.
    void relayoutOverlays() { layoutOverlays(); }
    // The handle of the open overlay that holds `content` (null when none does).
    OverlayHandle overlayHandleOf(const QWidget *content) const;

    // Toasts: short messages in a queue, red for errors and green for successes.
    void showToast(const ToastMessage &toast) override;
    ToastHost *toastHost() const { return m_toastHost; }
    // Snack bars: a bar along the bottom edge with an optional action, one at a time.
    int showSnackBar(const SnackBarMessage &bar) override;
    void removeSnackBar(int id) override;
    SnackBarHost *snackBarHost() const { return m_snackBarHost; }

    // The back request: the top overlay, then the top page, then a pop.
    bool handleBack();

Q_SIGNALS:
    void topChanged();
    void overlaysChanged();
    void transitionFinished();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Route;

    Route *addOverlay(QWidget *content, bool sheet);
    void addPage(QWidget *page, const QString &routeName, Transition transition);
    Route *pageRoute(PageHandle page) const;
    void discard(std::unique_ptr<Route> route);
    void removeRoute(Route *route);
    void forgetDestroyed(QObject *object);
    int topPageIndex() const;
    void restack();
    void layoutOverlays();
    void layoutOverlay(Route &route);
    bool isBackKey(const QEvent *event) const;

    QStackedLayout *m_stack;
    std::vector<std::unique_ptr<Route>> m_routes;
    ToastHost *m_toastHost;
    SnackBarHost *m_snackBarHost;
    QTimer m_transitionTimer;
    std::chrono::milliseconds m_productTransition{1000};
    std::chrono::milliseconds m_turnDuration{500};
    quint64 m_lastOverlayHandle = 0;
};
