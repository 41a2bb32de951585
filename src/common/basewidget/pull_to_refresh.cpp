/*
 * Runs a page's refresh from a button, the standard refresh key or wheel pushes past the top of an
 * attached scroll area. All three lead to one coroutine, which ignores a request while another
 * runs, shows a spinner over the page and puts things back afterwards, whether the work succeeded
 * or failed. Wheel pushes are added up across events and count only while the area is at its top.
 * An event filter supplies those pushes and also keeps the spinner in place when its anchor moves.
 */
#include "common/basewidget/pull_to_refresh.h"

#include "common/basewidget/refresh_button.h"
#include "common/basewidget/shown_amounts.h"
#include "common/basewidget/spinner_widget.h"
#include "common/basewidget/widget_style.h"
#include "helper/fire_and_forget.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QKeySequence>
#include <QPainter>
#include <QScrollBar>
#include <QShortcut>
#include <QToolButton>
#include <QWheelEvent>

#include <exception>

namespace {

constexpr int kSpinnerSize = 24;

// The spinner on a round card.
class RefreshIndicator final : public QWidget
{
public:
    explicit RefreshIndicator(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("refreshIndicator"));
        setFixedSize(PullToRefresh::indicatorSize, PullToRefresh::indicatorSize);
        // Clicks and wheel turns over the indicator go to the page beneath it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(WidgetStyle::hintColor(this).lighter(160), 1));
        painter.setBrush(WidgetStyle::cardColor(this));
        // Drawn one pixel inside the widget, so the outline is not cut off at the edges.
        painter.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
};

} // namespace

// The page is the QObject parent, so this object goes when the page does. The button starts
// hidden, and it is for the page to place and show it.
PullToRefresh::PullToRefresh(QWidget *page, Refresh refresh)
    : QObject(page), m_page(page), m_refresh(std::move(refresh)), m_button(makeRefreshButton(page)),
      m_indicator(new RefreshIndicator(page)), m_spinner(new SpinnerWidget(m_indicator, kSpinnerSize))
{
    m_button->hide();
    connect(m_button, &QToolButton::clicked, this, &PullToRefresh::start);
    // Its icon follows the language and the theme wherever the page places it.
    m_button->installEventFilter(this);
    // A shortcut acts only while its page shows: a page under another one starts nothing.
    auto *key = new QShortcut(QKeySequence::Refresh, page);
    connect(key, &QShortcut::activated, this, &PullToRefresh::start);
    // Centres the spinner on its card: a card of 40 would give (40 - 24) / 2 = 8 on each side.
    const int inset = (indicatorSize - kSpinnerSize) / 2;
    m_spinner->setGeometry(inset, inset, kSpinnerSize, kSpinnerSize);
    m_indicator->hide();
}

// The filter sits on the viewport, where a scroll area receives its wheel events. Null and
// repeated areas are skipped; a repeat would otherwise connect the scroll bar twice.
void PullToRefresh::attach(QAbstractScrollArea *area)
{
    if (!area || m_areas.contains(area))
        return;
    m_areas << area;
    area->viewport()->installEventFilter(this);
    // A page that moved off its top starts counting afresh.
    connect(area->verticalScrollBar(), &QScrollBar::valueChanged, this, [this, area](int value) {
        if (value > area->verticalScrollBar()->minimum())
            m_overscroll = 0;
    });
}

// Drops a half-made push, so it does not count after enabling again. A refresh already running
// goes on to its end.
void PullToRefresh::setEnabled(bool enabled)
{
    m_enabled = enabled;
    m_overscroll = 0;
}

// Moves the event filter from the old anchor to the new one, so only the current anchor's moves
// are followed. A null anchor returns the choice to anchor(). An indicator on show moves at once.
void PullToRefresh::setIndicatorPlace(QWidget *anchor, int top)
{
    if (m_anchor != anchor) {
        if (m_anchor)
            m_anchor->removeEventFilter(this);
        m_anchor = anchor;
        if (m_anchor)
            m_anchor->installEventFilter(this);
    }
    m_indicatorTop = top;
    if (m_indicator->isVisible())
        placeIndicator();
}

void PullToRefresh::start() { fireAndForget(refresh(), "Refresh a page"); }

QCoro::Task<> PullToRefresh::refresh()
{
    if (m_refreshing || !m_enabled || !m_refresh)
        co_return;
    // This object can be destroyed while the refresh is awaited. After that point members may be
    // used only if this pointer is still set.
    QPointer<PullToRefresh> self(this);
    // Set before anything is awaited, so a second request made meanwhile returns at the check
    // above.
    m_refreshing = true;
    m_overscroll = 0;
    m_button->setEnabled(false);
    m_spinner->setColor(WidgetStyle::primary(m_page));
    placeIndicator();
    m_indicator->show();
    m_indicator->raise();
    Q_EMIT started();
    // A copy: the page (and this with it) may close while its refresh runs.
    const Refresh refresh = m_refresh;
    std::exception_ptr failure;
    try {
        co_await refresh();
    } catch (...) {
        // Held back instead of passed on at once, so that the button and the indicator are
        // restored after a failure too.
        failure = std::current_exception();
    }
    if (self) {
        // What the page shows in amounts follows the currency now, also where the data
        // came back the same (or the refresh failed).
        ShownAmounts::rewriteUnder(m_page);
        // Cleared before finished() is emitted, so a receiver may start another refresh straight
        // away.
        m_refreshing = false;
        m_button->setEnabled(true);
        m_indicator->hide();
        Q_EMIT finished();
    }
    // Uses only a local, so the failure reaches the awaiting caller even when the page has closed.
    if (failure)
        std::rethrow_exception(failure);
}

// Returns true once per completed push and then counts from zero. With wheel steps of 120, a
// threshold of 240 would be reached on the second step. A step down, a page off its top or a
// disabled refresh clears the sum.
bool PullToRefresh::pushedPastTheTop(const QAbstractScrollArea *area, const QWheelEvent *event)
{
    const QScrollBar *bar = area->verticalScrollBar();
    // The angle comes first; the pixel distance is used only when a device reports no vertical
    // angle.
    const int push = event->angleDelta().y() != 0 ? event->angleDelta().y() : event->pixelDelta().y();
    if (!m_enabled || bar->value() > bar->minimum() || push <= 0) {
        m_overscroll = 0;
        return false;
    }
    m_overscroll += push;
    if (m_overscroll < overscrollToRefresh)
        return false;
    m_overscroll = 0;
    return true;
}

// Prefers the anchor that was set, then the viewport of the first visible attached area, then the
// page. Areas may have been destroyed since they were attached, hence the null check.
QWidget *PullToRefresh::anchor() const
{
    if (m_anchor)
        return m_anchor;
    for (const QPointer<QAbstractScrollArea> &area : m_areas)
        if (area && area->isVisible())
            return area->viewport();
    return m_page;
}

// Works in the page's coordinates, so the anchor must lie inside the page. For an anchor at x = 50
// that is 400 wide, an indicator of 40 lands at 50 + (400 - 40) / 2 = 230.
void PullToRefresh::placeIndicator()
{
    const QWidget *over = anchor();
    const QPoint origin = over == m_page ? QPoint() : over->mapTo(m_page, QPoint());
    m_indicator->move(origin.x() + (over->width() - indicatorSize) / 2, origin.y() + m_indicatorTop);
}

// Only watches: the event goes on to its receiver through the base class, so the wheel still
// scrolls the area.
bool PullToRefresh::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Wheel:
        for (const QPointer<QAbstractScrollArea> &area : std::as_const(m_areas)) {
            if (area && watched == area->viewport()) {
                if (pushedPastTheTop(area, static_cast<QWheelEvent *>(event)))
                    start();
                break;
            }
        }
        break;
    case QEvent::Resize:
    case QEvent::Move:
        // A hidden indicator can be left where it is, because each refresh places it before
        // showing it.
        if (watched == m_anchor && m_indicator->isVisible())
            placeIndicator();
        break;
    case QEvent::LanguageChange:
    case QEvent::PaletteChange:
        if (watched == m_button)
            restyleRefreshButton(m_button);
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

#include "moc_pull_to_refresh.cpp"
