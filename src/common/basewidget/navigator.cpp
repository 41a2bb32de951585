/*
 * Keeps pages and overlays as routes in one ordered list, m_routes, whose last entry is on top,
 * and drives the widgets from it. Pages sit in a QStackedLayout; an overlay is a barrier with a
 * frame above it, both direct children of the navigator. A change edits the list first, hands a
 * removed route to discard(), calls restack() to settle visibility, order and focus, and emits its
 * signals last, so listeners find the new state. An application-wide event filter turns back keys
 * into handleBack().
 */
#include "common/basewidget/navigator.h"
#include "app_context.h"
#include "localization/language_constrants.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/toast_host.h"

#include <QApplication>
#include <QEasingCurve>
#include <QFrame>
#include <QKeyEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QStackedLayout>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace {
const char *const kRouteName = "qorvelRouteName";
constexpr int kSheetMaxWidth = 720;
constexpr int kSheetSlideMs = 200;
// Flutter's black54 under sheets and plain dialogs; black at 50 % under the turning one.
constexpr int kBarrierAlpha = 138;
constexpr int kTurnBarrierAlpha = 128;
// Black at 50 % under a sheet that comes down from the top, which slides in for the
// time a dialog takes to open.
constexpr int kTopSheetBarrierAlpha = 128;
constexpr int kTopSheetSlideMs = 150;

// Page handles count across navigators: a handle kept from a navigator that has gone
// never names a page of the one that replaced it.
quint64 nextPageHandle()
{
    static quint64 last = 0;
    return ++last;
}

// The hosts take int milliseconds: longer durations stay at the longest an int can say.
int hostMilliseconds(std::chrono::milliseconds duration)
{
    constexpr auto longest = std::chrono::milliseconds(std::numeric_limits<int>::max());
    // Clamping comes before the narrowing cast: 3,000,000,000 ms gives 2,147,483,647 instead of
    // wrapping, and a negative duration gives 0.
    return int(std::clamp(duration, std::chrono::milliseconds(0), longest).count());
}

// The dimmed layer under an overlay; it keeps clicks away from the page below and
// may close the overlay when clicked.
class Barrier final : public QWidget
{
public:
    Barrier(QWidget *parent, int alpha) : QWidget(parent), m_alpha(alpha)
    {
        setObjectName(QStringLiteral("overlayBarrier"));
        setAttribute(Qt::WA_NoSystemBackground);
    }
    std::function<void()> onClick;
    void setAlpha(int alpha)
    {
        m_alpha = alpha;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(0, 0, 0, m_alpha));
    }
    void mousePressEvent(QMouseEvent *e) override
    {
        // Accepting the press stops it from travelling on to the navigator. onClick may remove the
        // barrier's own route, which works from inside this handler because discard() only hides
        // the widgets and leaves their deletion to the event loop.
        e->accept();
        if (onClick)
            onClick();
    }

private:
    int m_alpha;
};

// The frame of a bottom sheet: it can be dragged down, and closes when let go far
// enough down; otherwise it springs back.
class SheetFrame final : public QFrame
{
public:
    explicit SheetFrame(QWidget *parent) : QFrame(parent)
    {
        setObjectName(QStringLiteral("bottomSheet"));
        setAttribute(Qt::WA_StyledBackground);
        setAutoFillBackground(true);
    }

    bool draggable = true;
    std::function<void()> onDraggedAway;

    void slideIn(const QPoint &from, const QPoint &to)
    {
        move(from);
        animateTo(to, kSheetSlideMs);
    }

protected:
    void mousePressEvent(QMouseEvent *e) override
    {
        e->accept();
        if (e->button() != Qt::LeftButton || !draggable)
            return;
        if (m_slide)
            m_slide->stop();
        m_dragging = true;
        m_pressY = e->globalPosition().y();
        m_restY = y();
    }
    void mouseMoveEvent(QMouseEvent *e) override
    {
        e->accept();
        if (!m_dragging)
            return;
        // Global coordinates are used because the frame itself moves under the pointer. Upward
        // movement counts as 0, so a drag cannot lift the sheet above m_restY.
        const int dy = std::max(0, int(std::lround(e->globalPosition().y() - m_pressY)));
        move(x(), m_restY + dy);
    }
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        e->accept();
        if (!m_dragging)
            return;
        m_dragging = false;
        // A quarter of the height decides: a 400-pixel sheet let go 100 pixels down springs back,
        // at 101 it closes. After the callback no spring-back is started, since the sheet is going
        // away.
        if (y() - m_restY > height() / 4 && onDraggedAway) {
            onDraggedAway();
            return;
        }
        animateTo(QPoint(x(), m_restY), 150);
    }

private:
    void animateTo(const QPoint &to, int ms)
    {
        // Only one slide may drive pos at a time, so a running one is stopped first. The animation
        // deletes itself when it stops, and m_slide, a QPointer, becomes null with it instead of
        // dangling.
        if (m_slide)
            m_slide->stop();
        m_slide = new QPropertyAnimation(this, "pos", this);
        m_slide->setDuration(ms);
        m_slide->setStartValue(pos());
        m_slide->setEndValue(to);
        m_slide->setEasingCurve(QEasingCurve::OutCubic);
        m_slide->start(QAbstractAnimation::DeleteWhenStopped);
    }

    QPointer<QPropertyAnimation> m_slide;
    bool m_dragging = false;
    qreal m_pressY = 0;
    int m_restY = 0;
};

// Draws a picture of the turning dialog while it turns in: a full turn's second half
// about the vertical axis through its left edge, in perspective, fading in with an
// elastic overshoot over the second half of the time (the first half is seen from
// behind and stays invisible).
class TurnCover final : public QWidget
{
public:
    TurnCover(QWidget *parent, QPixmap picture, QPoint topLeft)
        : QWidget(parent), m_picture(std::move(picture)), m_topLeft(topLeft)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
    }
    void setProgress(qreal t)
    {
        m_progress = t;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const qreal t = std::clamp(m_progress, 0.0, 1.0);
        if (t < 0.5)
            return;
        static const QEasingCurve elastic = [] {
            QEasingCurve c(QEasingCurve::OutElastic);
            c.setAmplitude(1.0);
            c.setPeriod(0.4);
            return c;
        }();
        // The second half of the time is stretched to the curve's full range, so t = 0.75 reads it
        // at 0.5. The elastic curve swings past 1, and the clamp brings it back into the range of
        // an opacity.
        const qreal opacity = std::clamp(elastic.valueForProgress((t - 0.5) / 0.5), 0.0, 1.0);
        // The angle runs from 1.5 pi at t = 0.5, where the cosine is 0 and the picture stands
        // edge-on, to 2 pi at t = 1, where the matrix is the identity and the picture lies where
        // the frame will appear. At t = 0.75 a point 300 pixels from the left edge is scaled by
        // 0.707 and divided by about 1.127, landing near 188.
        const qreal angle = std::numbers::pi * (1.0 + t);
        // Identity with perspective 0.0006, then rotated about the vertical axis.
        const QTransform turn(std::cos(angle), 0, -0.0006 * std::sin(angle), 0, 1, 0, 0, 0, 1);
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.setOpacity(opacity);
        p.translate(m_topLeft);
        p.setTransform(turn, true);
        p.drawPixmap(QPoint(0, 0), m_picture);
    }

private:
    QPixmap m_picture;
    QPoint m_topLeft;
    qreal m_progress = 0;
};
} // namespace

// One entry of m_routes. A page uses only kind, widget, identity and handle; an overlay has a
// barrier and a frame as well. Dropping a Route deletes no widget: that is left to discard() and
// the navigator's destructor, and the QPointers go null if a widget is deleted elsewhere.
struct Navigator::Route
{
    enum Kind { page, sheet, dialog, topSheet } kind = page;
    QPointer<QWidget> widget; // the page, or the overlay's content
    QObject *identity = nullptr; // compared after the widget is gone
    bool barrierDismissible = true;
    // Kept apart from barrierDismissible because an animated dialog ignores clicks beside it but
    // may still yield to back.
    bool backDismissible = true;
    bool fullHeight = false;
    // Set while the turn-in picture stands in for the frame; restack() keeps the frame hidden for
    // as long.
    bool turning = false;
    // Pages and overlays draw from separate counters, so the same number can occur in both;
    // lookups therefore test isOverlay() together with the handle.
    quint64 handle = 0; // an overlay's handle, or a page's
    QPointer<QWidget> barrier;
    QPointer<QWidget> frame;

    bool isOverlay() const { return kind != page; }
};

Navigator::Navigator(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("navigator"));
    m_stack = new QStackedLayout(this);
    m_stack->setContentsMargins(0, 0, 0, 0);
    m_toastHost = new ToastHost(this);
    m_snackBarHost = new SnackBarHost(this);
    m_transitionTimer.setSingleShot(true);
    connect(&m_transitionTimer, &QTimer::timeout, this, &Navigator::transitionFinished);
    qApp->installEventFilter(this);
}

Navigator::~Navigator()
{
    qApp->removeEventFilter(this);
    // The children go after this body; their destroyed() must not reach us then.
    for (auto &route : m_routes)
        if (route->widget)
            disconnect(route->widget, nullptr, this, nullptr);
    // Torn down as they stand, the top first: a dialog still open must not redraw itself
    // while the page beneath goes and tells its controller (a review dialog over an
    // order's page did, half taken apart, and crashed).
    for (auto it = m_routes.rbegin(); it != m_routes.rend(); ++it) {
        Route &route = **it;
        if (route.isOverlay()) {
            delete route.frame.data();
            delete route.barrier.data();
        } else {
            delete route.widget.data();
        }
    }
}

QString Navigator::routeNameOf(const QWidget *page)
{
    return page ? page->property(kRouteName).toString() : QString();
}

// Puts a page on top of the list and into the layout, which makes the navigator its parent. It
// neither restacks nor emits: callers do that once their own changes are complete. The page must
// not be null or already listed.
void Navigator::addPage(QWidget *page, const QString &routeName, Transition transition)
{
    if (!routeName.isEmpty())
        page->setProperty(kRouteName, routeName);
    auto route = std::make_unique<Route>();
    route->kind = Route::page;
    route->widget = page;
    route->identity = page;
    route->handle = nextPageHandle();
    m_routes.push_back(std::move(route));
    m_stack->addWidget(page);
    connect(page, &QObject::destroyed, this, &Navigator::forgetDestroyed);
    if (transition == Transition::product)
        m_transitionTimer.start(m_productTransition);
}

void Navigator::push(QWidget *page, const QString &routeName, Transition transition)
{
    if (!page || page == this)
        return;
    // A widget already listed, as a page or as an overlay's content, is ignored without a signal:
    // two routes for one widget could not be told apart when it is destroyed.
    for (const auto &route : m_routes)
        if (route->widget == page)
            return;
    addPage(page, routeName, transition);
    restack();
    Q_EMIT topChanged();
}

void Navigator::pushReplacement(QWidget *page, const QString &routeName, Transition transition)
{
    if (!page || page == this)
        return;
    for (const auto &route : m_routes)
        if (route->widget == page)
            return;
    std::unique_ptr<Route> old;
    // Only the topmost route is replaced. If that is an overlay, the page beneath it stays and the
    // new page lands on it: [A, dialog] becomes [A, B], and overlaysChanged() follows
    // topChanged().
    if (!m_routes.empty()) {
        old = std::move(m_routes.back());
        m_routes.pop_back();
    }
    addPage(page, routeName, transition);
    const bool wasOverlay = old && old->isOverlay();
    discard(std::move(old));
    restack();
    Q_EMIT topChanged();
    if (wasOverlay)
        Q_EMIT overlaysChanged();
}

void Navigator::pushAndRemoveUntil(QWidget *page, const QString &routeName, Transition transition)
{
    if (!page || page == this)
        return;
    std::vector<std::unique_ptr<Route>> old;
    // There is no stopping condition: the whole list is set aside, and the new page becomes the
    // first route.
    old.swap(m_routes);
    bool hadOverlay = false;
    // The page may already be on the stack: it stays, everything else goes.
    for (auto &route : old) {
        if (route && route->widget == page) {
            // addPage() will connect and insert this page again, so the old connection and layout
            // place are dropped first; otherwise destroyed() would arrive twice. Resetting the
            // route empties its slot in `old`, which keeps the page out of discard() below.
            disconnect(page, nullptr, this, nullptr);
            m_stack->removeWidget(page);
            route.reset();
        }
    }
    addPage(page, routeName, transition);
    for (auto &route : old) {
        if (!route)
            continue;
        hadOverlay = hadOverlay || route->isOverlay();
        discard(std::move(route));
    }
    restack();
    Q_EMIT topChanged();
    if (hadOverlay)
        Q_EMIT overlaysChanged();
}

bool Navigator::canPop() const
{
    if (m_routes.empty())
        return false;
    return m_routes.size() > 1 || m_routes.back()->isOverlay();
}

bool Navigator::pop()
{
    if (m_routes.empty())
        return false;
    Route *top = m_routes.back().get();
    // The last page stays, but an overlay above it may go: [A, dialog] becomes [A], and a second
    // pop() returns false.
    if (!top->isOverlay() && depth() <= 1)
        return false;
    removeRoute(top);
    return true;
}

void Navigator::popUntilFirst()
{
    // Routes come off one by one, with the signals of each removal: [A, sheet, B] loses B, then
    // the sheet. The break ends the loop should pop() ever refuse.
    while (!m_routes.empty() && (m_routes.back()->isOverlay() || depth() > 1)) {
        if (!pop())
            break;
    }
}

// Yields null for an empty handle, for a page that was closed and for one whose widget is gone.
// The pointer is good only while the route stays in m_routes.
Navigator::Route *Navigator::pageRoute(PageHandle page) const
{
    if (page.isNull())
        return nullptr;
    for (const auto &route : m_routes)
        if (!route->isOverlay() && route->handle == page.id && route->widget)
            return route.get();
    return nullptr;
}

PageHandle Navigator::pageHandleOf(const QWidget *page) const
{
    if (!page)
        return {};
    for (const auto &route : m_routes)
        if (!route->isOverlay() && route->widget == page)
            return PageHandle{route->handle};
    return {};
}

bool Navigator::closePage(PageHandle page)
{
    Route *route = pageRoute(page);
    if (!route || depth() <= 1)
        return false;
    removeRoute(route);
    return true;
}

bool Navigator::replacePageNamed(PageHandle page, const QString &routeName, const RouteArgs &args)
{
    if (!pageRoute(page))
        return false;
    QWidget *replacement = routeTable().create(routeName, args);
    // Building the page may have run code that closed the old one.
    Route *old = pageRoute(page);
    if (!old) {
        delete replacement;
        return false;
    }
    const bool wasTop = old->widget == topPage();
    const auto at = std::find_if(m_routes.begin(), m_routes.end(), [old](const auto &r) { return r.get() == old; });
    // The index is remembered because the route is erased and the new one inserted at the same
    // spot: replacing B in [A, B, dialog] gives [A, dialog], then [A, dialog, C] from addPage(),
    // and finally [A, C, dialog], with the dialog still open.
    const auto index = at - m_routes.begin();
    std::unique_ptr<Route> taken = std::move(*at);
    m_routes.erase(at);
    addPage(replacement, routeName, routeTable().transitionOf(routeName));
    // addPage put it on top; it takes the old page's place instead.
    std::unique_ptr<Route> added = std::move(m_routes.back());
    m_routes.pop_back();
    m_routes.insert(m_routes.begin() + index, std::move(added));
    discard(std::move(taken));
    restack();
    if (wasTop)
        Q_EMIT topChanged();
    return true;
}

int Navigator::depth() const
{
    return int(std::count_if(m_routes.begin(), m_routes.end(), [](const auto &r) { return !r->isOverlay(); }));
}

int Navigator::topPageIndex() const
{
    for (int i = int(m_routes.size()) - 1; i >= 0; --i)
        if (!m_routes[size_t(i)]->isOverlay())
            return i;
    return -1;
}

QWidget *Navigator::topPage() const
{
    const int index = topPageIndex();
    return index < 0 ? nullptr : m_routes[size_t(index)]->widget.data();
}

QString Navigator::topRouteName() const { return routeNameOf(topPage()); }

QList<QWidget *> Navigator::pages() const
{
    QList<QWidget *> out;
    for (const auto &route : m_routes)
        if (!route->isOverlay() && route->widget)
            out << route->widget.data();
    return out;
}

// Ends a route that has already left m_routes. The widgets are hidden at once but deleted from the
// event loop, since the call may come from a handler of one of them, such as a click on the
// barrier. Cutting the connections first keeps a later destroyed() from reaching
// forgetDestroyed().
void Navigator::discard(std::unique_ptr<Route> route)
{
    if (!route)
        return;
    if (route->widget)
        disconnect(route->widget, nullptr, this, nullptr);
    if (route->isOverlay()) {
        if (route->barrier) {
            route->barrier->hide();
            route->barrier->deleteLater();
        }
        if (route->frame) {
            route->frame->hide();
            route->frame->deleteLater();
        }
        return;
    }
    if (route->widget) {
        m_stack->removeWidget(route->widget);
        route->widget->hide();
        route->widget->deleteLater();
    }
}

// Takes the route out of the list before its widgets are touched, so restack() works on what
// remains. A pointer that is no longer listed is ignored; `route` itself is freed along with
// discard() and must not be used afterwards.
void Navigator::removeRoute(Route *route)
{
    auto it = std::find_if(m_routes.begin(), m_routes.end(), [route](const auto &r) { return r.get() == route; });
    if (it == m_routes.end())
        return;
    std::unique_ptr<Route> taken = std::move(*it);
    m_routes.erase(it);
    const bool wasOverlay = taken->isOverlay();
    discard(std::move(taken));
    restack();
    if (wasOverlay)
        Q_EMIT overlaysChanged();
    else
        Q_EMIT topChanged();
}

void Navigator::forgetDestroyed(QObject *object)
{
    // By the time destroyed() is emitted the QPointers to the object are already null, so the
    // match uses the raw address in identity, which is compared and not dereferenced.
    auto it = std::find_if(m_routes.begin(), m_routes.end(), [object](const auto &r) { return r->identity == object; });
    if (it == m_routes.end())
        return;
    // Someone deleted a page or an overlay's content: its route goes with it.
    removeRoute(it->get());
}

// Brings the widgets into line with m_routes. Overlays listed after the topmost page are shown and
// raised in list order, those listed before it are hidden: in [A, sheet, B] the sheet is hidden
// while B is up and returns when B is popped.
void Navigator::restack()
{
    const int top = topPageIndex();
    if (top >= 0 && m_routes[size_t(top)]->widget)
        m_stack->setCurrentWidget(m_routes[size_t(top)]->widget);
    QWidget *focusTarget = top >= 0 ? m_routes[size_t(top)]->widget.data() : nullptr;
    for (int i = 0; i < int(m_routes.size()); ++i) {
        Route &route = *m_routes[size_t(i)];
        if (!route.isOverlay())
            continue;
        const bool showing = i > top;
        if (route.barrier) {
            route.barrier->setVisible(showing);
            if (showing)
                route.barrier->raise();
        }
        if (route.frame) {
            route.frame->setVisible(showing && !route.turning);
            if (showing) {
                route.frame->raise();
                focusTarget = route.frame;
            }
        }
    }
    m_toastHost->raise();
    m_snackBarHost->raise();
    // Focus that already lies inside the top frame or page is left alone, so a restack does not
    // pull the user out of a field; otherwise it moves off whatever is now covered.
    if (focusTarget && !focusTarget->isAncestorOf(QApplication::focusWidget()))
        focusTarget->setFocus(Qt::OtherFocusReason);
}

// Builds barrier and frame for content that must not be null, lists the route and shows it. The
// dismissal flags and fullHeight still have their defaults at this point; the show methods adjust
// them where needed and then emit overlaysChanged(), which is not done here.
Navigator::Route *Navigator::addOverlay(QWidget *content, bool sheet)
{
    auto route = std::make_unique<Route>();
    route->kind = sheet ? Route::sheet : Route::dialog;
    route->handle = ++m_lastOverlayHandle;
    route->widget = content;
    route->identity = content;
    auto *barrier = new Barrier(this, kBarrierAlpha);
    route->barrier = barrier;
    QFrame *frame = sheet ? new SheetFrame(this) : new QFrame(this);
    if (!sheet) {
        frame->setObjectName(QStringLiteral("dialogFrame"));
        frame->setAttribute(Qt::WA_StyledBackground);
        frame->setAutoFillBackground(true);
    }
    frame->setFocusPolicy(Qt::ClickFocus);
    auto *layout = new QVBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
    route->frame = frame;
    // The raw pointer survives the move into m_routes and later growth of the vector, because the
    // Route itself stays where it is on the heap.
    Route *raw = route.get();
    barrier->onClick = [this, raw] {
        if (raw->barrierDismissible)
            removeRoute(raw);
    };
    connect(content, &QObject::destroyed, this, &Navigator::forgetDestroyed);
    m_routes.push_back(std::move(route));
    layoutOverlay(*raw);
    restack();
    return raw;
}

QWidget *Navigator::showBottomSheet(QWidget *content, bool fullHeight, bool dismissible)
{
    if (!content)
        return nullptr;
    Route *route = addOverlay(content, true);
    route->fullHeight = fullHeight;
    route->barrierDismissible = dismissible;
    route->backDismissible = dismissible;
    // addOverlay() laid the sheet out before fullHeight was known, so it is measured again here,
    // ahead of the slide, which takes the resulting position as its end.
    layoutOverlay(*route);
    auto *sheet = static_cast<SheetFrame *>(route->frame.data());
    sheet->draggable = dismissible;
    sheet->onDraggedAway = [this, sheet] { closeOverlay(sheet); };
    sheet->slideIn(QPoint(sheet->x(), height()), sheet->pos());
    Q_EMIT overlaysChanged();
    return sheet;
}

QWidget *Navigator::showTopSheet(QWidget *content)
{
    if (!content)
        return nullptr;
    Route *route = addOverlay(content, false);
    // The route was built as a dialog; the kind is changed before the second layoutOverlay() so
    // that the sheet is placed along the top instead of the centre. The dismissal flags keep their
    // defaults, so both a click beside it and back close it.
    route->kind = Route::topSheet;
    QWidget *frame = route->frame;
    frame->setObjectName(QStringLiteral("topSheet"));
    frame->setAccessibleName(getTranslated("dialog"));
    static_cast<Barrier *>(route->barrier.data())->setAlpha(kTopSheetBarrierAlpha);
    layoutOverlay(*route);
    const QPoint rest = frame->pos();
    frame->move(rest.x(), rest.y() - frame->height());
    auto *slide = new QPropertyAnimation(frame, "pos", frame);
    slide->setDuration(kTopSheetSlideMs);
    slide->setStartValue(frame->pos());
    slide->setEndValue(rest);
    slide->setEasingCurve(QEasingCurve::OutCubic);
    slide->start(QAbstractAnimation::DeleteWhenStopped);
    Q_EMIT overlaysChanged();
    return frame;
}

QWidget *Navigator::showDialog(QWidget *content, bool barrierDismissible)
{
    if (!content)
        return nullptr;
    Route *route = addOverlay(content, false);
    // A dialog that must be answered is not closed by back either.
    route->barrierDismissible = barrierDismissible;
    route->backDismissible = barrierDismissible;
    Q_EMIT overlaysChanged();
    return route->frame;
}

QWidget *Navigator::showAnimatedDialog(QWidget *content, bool dismissible)
{
    if (!content)
        return nullptr;
    Route *route = addOverlay(content, false);
    route->barrierDismissible = false;
    route->backDismissible = dismissible;
    QWidget *frame = route->frame;
    frame->setProperty("animatedDialog", true);
    static_cast<Barrier *>(route->barrier.data())->setAlpha(kTurnBarrierAlpha);
    if (m_turnDuration.count() > 0) {
        // The picture is taken at once, before pending style and layout work has run, so both are
        // forced here; otherwise grab() could catch children that are not yet in place.
        frame->ensurePolished();
        if (frame->layout())
            frame->layout()->activate();
        // The barrier covers the whole navigator, so the frame's position is valid in the cover's
        // coordinates too.
        auto *cover = new TurnCover(route->barrier, frame->grab(), frame->pos());
        cover->setGeometry(route->barrier->rect());
        cover->show();
        route->turning = true;
        frame->hide();
        auto *turn = new QVariantAnimation(cover);
        turn->setStartValue(0.0);
        turn->setEndValue(1.0);
        turn->setDuration(int(m_turnDuration.count()));
        connect(turn, &QVariantAnimation::valueChanged, cover,
                [cover](const QVariant &value) { cover->setProgress(value.toReal()); });
        QPointer<QWidget> frameRef = frame;
        connect(turn, &QVariantAnimation::finished, cover, [this, cover, frameRef] {
            // The route is looked up again by its frame, since it may have been closed while the
            // turn ran and a captured Route pointer could dangle. The restack() below then shows
            // the real frame.
            for (auto &r : m_routes) {
                if (r->frame == frameRef) {
                    r->turning = false;
                    break;
                }
            }
            cover->deleteLater();
            restack();
        });
        turn->start();
    }
    Q_EMIT overlaysChanged();
    return frame;
}

// Counts overlays hidden below a page as well, whereas topOverlay() gives null as soon as a page
// is topmost.
bool Navigator::hasOverlay() const { return overlayCount() > 0; }

int Navigator::overlayCount() const
{
    return int(std::count_if(m_routes.begin(), m_routes.end(), [](const auto &r) { return r->isOverlay(); }));
}

QWidget *Navigator::topOverlay() const
{
    if (m_routes.empty() || !m_routes.back()->isOverlay())
        return nullptr;
    return m_routes.back()->widget;
}

// Closes one overlay, searching from the top. `content` may be the overlay's content, its frame or
// any widget inside, so a button can pass itself; null matches the first overlay found, even one
// lying below a page.
void Navigator::closeOverlay(QWidget *content)
{
    for (int i = int(m_routes.size()) - 1; i >= 0; --i) {
        Route *route = m_routes[size_t(i)].get();
        if (!route->isOverlay())
            continue;
        if (!content || route->widget == content || route->frame == content
            || (route->frame && route->frame->isAncestorOf(content))) {
            removeRoute(route);
            return;
        }
    }
}

OverlayHandle Navigator::showOverlayNamed(const QString &route, const RouteArgs &args, OverlayOptions options)
{
    QWidget *content = routeTable().create(route, args);
    content->setProperty(kRouteName, route);
    switch (options.kind) {
    case OverlayOptions::Kind::bottomSheet:
        showBottomSheet(content, options.fullHeight, options.dismissible);
        break;
    case OverlayOptions::Kind::dialog:
        showDialog(content, options.dismissible);
        break;
    case OverlayOptions::Kind::animatedDialog:
        showAnimatedDialog(content, options.dismissible);
        break;
    case OverlayOptions::Kind::topSheet:
        showTopSheet(content);
        break;
    }
    return overlayHandleOf(content);
}

OverlayHandle Navigator::overlayHandleOf(const QWidget *content) const
{
    for (const auto &route : m_routes)
        if (route->isOverlay() && content && route->widget == content)
            return OverlayHandle{route->handle};
    return {};
}

void Navigator::closeOverlay(OverlayHandle handle)
{
    if (handle.isNull())
        return;
    for (const auto &route : m_routes) {
        if (route->isOverlay() && route->handle == handle.id) {
            removeRoute(route.get());
            return;
        }
    }
}

// Turns an overlay into a page at the same position: [A, dialog] becomes [A, B]. The lookup is a
// lambda because it runs twice, the first time so that no page is built for an overlay already
// gone.
bool Navigator::replaceOverlayNamed(OverlayHandle overlay, const QString &routeName, const RouteArgs &args)
{
    const auto overlayRoute = [this, overlay]() -> Route * {
        if (overlay.isNull())
            return nullptr;
        for (const auto &route : m_routes)
            if (route->isOverlay() && route->handle == overlay.id && route->widget)
                return route.get();
        return nullptr;
    };
    if (!overlayRoute())
        return false;
    QWidget *page = routeTable().create(routeName, args);
    // Building the page may have run code that closed the overlay.
    Route *old = overlayRoute();
    if (!old) {
        delete page;
        return false;
    }
    const auto at = std::find_if(m_routes.begin(), m_routes.end(), [old](const auto &r) { return r.get() == old; });
    const auto index = at - m_routes.begin();
    std::unique_ptr<Route> taken = std::move(*at);
    m_routes.erase(at);
    addPage(page, routeName, routeTable().transitionOf(routeName));
    // addPage put it on top; it takes the overlay's place instead.
    std::unique_ptr<Route> added = std::move(m_routes.back());
    m_routes.pop_back();
    m_routes.insert(m_routes.begin() + index, std::move(added));
    discard(std::move(taken));
    restack();
    Q_EMIT overlaysChanged();
    Q_EMIT topChanged();
    return true;
}

void Navigator::layoutOverlay(Route &route)
{
    if (!route.frame || !route.barrier)
        return;
    const QRect area = rect();
    route.barrier->setGeometry(area);
    // Reaches a turn-in cover, which has to follow a resize along with the barrier.
    for (QWidget *child : route.barrier->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        child->setGeometry(area);
    if (route.kind == Route::sheet) {
        const int w = std::min(area.width(), kSheetMaxWidth);
        // In a 1000 by 800 area a sheet is 720 wide at x = 140. A height hint of 500 is kept and
        // puts it at y = 300; a hint of 900 is cut to nine tenths of the area, 720, and one of 50
        // is raised to 120.
        const int h = route.fullHeight ? area.height()
                                       : std::min(area.height() * 9 / 10, std::max(route.frame->sizeHint().height(), 120));
        route.frame->setGeometry((area.width() - w) / 2, area.height() - h, w, h);
    } else if (route.kind == Route::topSheet) {
        const int h = std::min(area.height(), route.frame->sizeHint().height());
        route.frame->setGeometry(0, 0, area.width(), h);
    } else {
        const QSize hint = route.frame->sizeHint();
        // At least 16 pixels stay free on each side where there is room. A 360-pixel area gives
        // 328 to a dialog asking for 400; the outer max keeps the width from going negative in an
        // area under 32.
        const int w = std::max(0, std::min(area.width() - 32, std::max(hint.width(), 320)));
        // Narrower than it asked (a phone), its wrapped texts take more lines.
        int wanted = hint.height();
        if (w < hint.width() && route.frame->hasHeightForWidth())
            wanted = std::max(wanted, route.frame->heightForWidth(w));
        const int h = std::max(0, std::min(area.height() - 32, wanted));
        route.frame->setGeometry((area.width() - w) / 2, (area.height() - h) / 2, w, h);
    }
}

// Hidden overlays are laid out too, so one that returns when the page above it is popped already
// has the right geometry.
void Navigator::layoutOverlays()
{
    for (auto &route : m_routes)
        if (route->isOverlay())
            layoutOverlay(*route);
    m_toastHost->reposition();
    m_snackBarHost->reposition();
}

void Navigator::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutOverlays();
}

void Navigator::pushNamed(const QString &route, const RouteArgs &args)
{
    push(routeTable().create(route, args), route, routeTable().transitionOf(route));
}

void Navigator::pushReplacementNamed(const QString &route, const RouteArgs &args)
{
    pushReplacement(routeTable().create(route, args), route, routeTable().transitionOf(route));
}

void Navigator::pushNamedAndRemoveUntil(const QString &route, const RouteArgs &args)
{
    pushAndRemoveUntil(routeTable().create(route, args), route, routeTable().transitionOf(route));
}

void Navigator::showToast(const ToastMessage &toast)
{
    // An empty bubble would tell the user nothing.
    if (toast.text.trimmed().isEmpty())
        return;
    m_toastHost->enqueue(toast.text, toast.isError, hostMilliseconds(toast.duration));
    m_toastHost->raise();
}

int Navigator::showSnackBar(const SnackBarMessage &bar)
{
    if (bar.text.trimmed().isEmpty())
        return 0;
    const int id = m_snackBarHost->enqueue(bar.text, bar.actionLabel, bar.onAction, hostMilliseconds(bar.duration),
                                           SnackBarStyle{bar.background, bar.centred});
    m_snackBarHost->raise();
    return id;
}

void Navigator::removeSnackBar(int id)
{
    m_snackBarHost->remove(id);
}

// Returns true when the request is used up. An overlay on top uses it up in any case: one that may
// not be dismissed stays open and still keeps the request from the page below. A page that
// implements BackHandler is asked first, and only if it declines does pop() run, which returns
// false for the last page.
bool Navigator::handleBack()
{
    if (m_routes.empty())
        return false;
    Route *top = m_routes.back().get();
    if (top->isOverlay()) {
        if (top->backDismissible)
            removeRoute(top);
        return true;
    }
    if (auto *handler = dynamic_cast<BackHandler *>(top->widget.data()))
        if (handler->handleBack())
            return true;
    return pop();
}

bool Navigator::isBackKey(const QEvent *event) const
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<const QKeyEvent *>(event);
        // Some platforms mark arrow keys with the keypad modifier, so it is masked out before the
        // exact comparison; otherwise Alt+Left could be missed. Shift+Esc is not a back request,
        // while Key_Back counts with any modifiers.
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        return (key->key() == Qt::Key_Escape && mods == Qt::NoModifier)
            || (key->key() == Qt::Key_Left && mods == Qt::AltModifier)
            || key->key() == Qt::Key_Back;
    }
    if (event->type() == QEvent::MouseButtonPress)
        return static_cast<const QMouseEvent *>(event)->button() == Qt::BackButton;
    return false;
}

namespace {

// The widget at `object`'s address, or null for an object that is not a widget.
QWidget *widgetAt(const QObject *object)
{
    const QWidgetList widgets = QApplication::allWidgets();
    const auto found = std::find(widgets.cbegin(), widgets.cend(), object);
    return found == widgets.cend() ? nullptr : *found;
}

} // namespace

bool Navigator::eventFilter(QObject *watched, QEvent *event)
{
    // Every event of the application passes here, sent to objects of every library: the
    // event alone says whether it is ours, and the receiver is looked up by its address
    // among the widgets, never asked. Some libraries' objects (the web view's items) are
    // built without run-time type information, and a call on them is not checkable.
    if (!isBackKey(event) || !isVisible())
        return QWidget::eventFilter(watched, event);
    // The widget list is gathered only after isBackKey() has passed, as doing so for each event
    // would be costly. Events of other top-level windows are then left to them.
    QWidget *widget = widgetAt(watched);
    if (!widget || widget->window() != window())
        return QWidget::eventFilter(watched, event);
    // A back request nobody takes goes on to the widget, which may have a use for Esc.
    if (handleBack())
        return true;
    return QWidget::eventFilter(watched, event);
}

// The root context's navigator: the context keeps it as a QObject and its message sink,
// so that it stands below the views; the typed accessors live here, with the class.
Navigator *RootContext::navigator() const { return static_cast<Navigator *>(m_navigator.data()); }

// Both members refer to the same object. navigator() casts m_navigator back with static_cast,
// which holds because it is stored here as a Navigator.
void RootContext::setNavigator(Navigator *navigator)
{
    m_navigator = navigator;
    m_messages = navigator;
}

Navigator *NavigatorKey::navigator() const { return m_context ? m_context->navigator() : nullptr; }

#include "moc_navigator.cpp"
