/*
 * Scrolls a child to and fro inside a scroll area without visible bars. The phase is the state
 * that steers it: startCycle() begins a pause, pauseDone() turns the pause into a scroll step, and
 * stepDone() turns the finished step into the next pause or a new cycle. Timer and animation
 * callbacks check the phase and visibility before going on, so a late one does nothing. A
 * left-button drag, caught by the event filter, halts the cycle, and letting go starts a new one.
 */
#include "features/home/widgets/marque_text_widget.h"

#include <QEasingCurve>
#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

MarqueeWidget::MarqueeWidget(QWidget *child, Qt::Orientation direction, std::chrono::milliseconds forwardDuration,
                             std::chrono::milliseconds backDuration, std::chrono::milliseconds pauseDuration,
                             QWidget *parent)
    : QWidget(parent), m_child(child), m_direction(direction), m_forward(forwardDuration), m_back(backDuration),
      m_pause(pauseDuration)
{
    setObjectName(QStringLiteral("MarqueeWidget"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_area = new QScrollArea(this);
    m_area->setFrameShape(QFrame::NoFrame);
    m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The child fills the view but is not squeezed below its minimum size. What sticks out becomes
    // the scroll range: a child at least 500 wide in a view of 200 leaves 300 to move, the value
    // room() returns.
    m_area->setWidgetResizable(true);
    // A scroll area asks for room for scroll bars it never shows: the marquee may be as
    // small as its owner makes it.
    m_area->setMinimumSize(1, 1);
    m_area->setAutoFillBackground(false);
    m_area->viewport()->setAutoFillBackground(false);
    m_area->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; border: none; }"));
    if (m_child) {
        m_child->setAutoFillBackground(false);
        // The scroll area takes ownership of the child; the QPointer turns null if the child is
        // deleted elsewhere.
        m_area->setWidget(m_child);
    }
    // Mouse events the child does not handle rise to the viewport, its parent, so a drag that
    // begins on such a child is seen too.
    m_area->viewport()->installEventFilter(this);
    layout->addWidget(m_area);

    m_step = new QPropertyAnimation(scrollBar(), "value", this);
    // Queued: a step that ends as it starts must not run the next one from inside start().
    connect(m_step, &QPropertyAnimation::finished, this, &MarqueeWidget::stepDone, Qt::QueuedConnection);
    m_pauseTimer.setSingleShot(true);
    connect(&m_pauseTimer, &QTimer::timeout, this, &MarqueeWidget::pauseDone);
    connect(scrollBar(), &QScrollBar::rangeChanged, this, [this] {
        // The range is still 0 at construction, so the starting offset waits for the first range
        // with room, and is applied once. The scroll bar clamps it: with a maximum of 30 the
        // scroll stands at 30. A running step is not disturbed.
        if (!m_initialOffsetApplied && scrollBar()->maximum() > 0) {
            m_initialOffsetApplied = true;
            if (m_phase != Phase::forward && m_phase != Phase::back)
                scrollBar()->setValue(initialOffset);
        }
        roomMayHaveChanged();
    });
}

QScrollBar *MarqueeWidget::scrollBar() const
{
    return m_direction == Qt::Horizontal ? m_area->horizontalScrollBar() : m_area->verticalScrollBar();
}

QPropertyAnimation *MarqueeWidget::runningStep() const
{
    return m_step->state() == QAbstractAnimation::Running ? m_step : nullptr;
}

QEasingCurve MarqueeWidget::forwardCurve() { return QEasingCurve(QEasingCurve::Linear); }

QEasingCurve MarqueeWidget::backCurve()
{
    // The usual ease-out: cubic Bézier (0, 0), (0.58, 1).
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.0, 0.0), QPointF(0.58, 1.0), QPointF(1.0, 1.0));
    return curve;
}

// Asks for at most 200 along the scroll direction and the child's full size across it: a child of
// 340 by 20 in a horizontal marquee gives 200 by 20.
QSize MarqueeWidget::sizeHint() const
{
    const QSize child = m_child ? m_child->sizeHint() : QSize(0, 0);
    return m_direction == Qt::Horizontal ? QSize(qMin(child.width(), 200), child.height())
                                         : QSize(child.width(), qMin(child.height(), 200));
}

// May shrink to nothing along the scroll direction, as the rest can be scrolled, but not below the
// child's minimum across it.
QSize MarqueeWidget::minimumSizeHint() const
{
    const QSize child = m_child ? m_child->minimumSizeHint() : QSize(0, 0);
    return m_direction == Qt::Horizontal ? QSize(0, child.height()) : QSize(child.width(), 0);
}

bool MarqueeWidget::attached() const { return isVisible(); }

void MarqueeWidget::setPhase(Phase phase)
{
    if (m_phase == phase)
        return;
    m_phase = phase;
    Q_EMIT phaseChanged(phase);
}

int MarqueeWidget::room() const { return scrollBar()->maximum(); }

void MarqueeWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Begun from the event loop, once the first frame has been laid out and drawn.
    if (m_phase == Phase::stopped)
        startCycle();
}

void MarqueeWidget::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    stop();
}

void MarqueeWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    roomMayHaveChanged();
}

// Wakes a resting marquee only. A drag also rests, so the drag flag is checked too, or a change of
// range would start the cycle under the user's hand.
void MarqueeWidget::roomMayHaveChanged()
{
    if (m_phase == Phase::resting && !m_dragging && attached() && room() > 0)
        startCycle();
}

void MarqueeWidget::stop()
{
    m_pauseTimer.stop();
    // The phase changes before the step is halted, so a step end still waiting in the event queue
    // finds no phase to go on from.
    setPhase(Phase::stopped);
    m_step->stop();
}

void MarqueeWidget::startCycle()
{
    if (!attached()) {
        stop();
        return;
    }
    // Counts each start, including those after a rest or a drag.
    ++m_cycles;
    setPhase(Phase::pauseBeforeForward);
    m_pauseTimer.start(m_pause);
}

void MarqueeWidget::pauseDone()
{
    if (!attached()) {
        stop();
        return;
    }
    // Nothing to move: both steps would end at once, and running the cycle again at
    // once would turn the event loop for nothing. Rest until the room changes.
    if (room() <= 0) {
        setPhase(Phase::resting);
        return;
    }
    if (m_phase == Phase::pauseBeforeForward) {
        // The step starts before the phase is announced, so a listener to phaseChanged can already
        // find it in runningStep(). The end is fixed here: a range that grows during the step
        // counts from the next cycle.
        runStep(room(), m_forward, forwardCurve());
        setPhase(Phase::forward);
    } else if (m_phase == Phase::pauseBeforeBack) {
        runStep(0, m_back, backCurve());
        setPhase(Phase::back);
    }
}

// Runs from where the scroll stands, not from an end. With room 300 and the scroll at 50, the
// forward step covers 250 in the full duration, so it moves more slowly than from 0. A negative
// duration counts as 0.
void MarqueeWidget::runStep(int target, std::chrono::milliseconds duration, const QEasingCurve &curve)
{
    m_step->stop();
    m_step->setStartValue(scrollBar()->value());
    m_step->setEndValue(target);
    m_step->setDuration(int(qMax<qint64>(0, duration.count())));
    m_step->setEasingCurve(curve);
    m_step->start();
}

void MarqueeWidget::stepDone()
{
    if (!attached()) {
        stop();
        return;
    }
    // A queued end can arrive after a drag or a stop has changed the phase; it then matches
    // neither branch and is dropped.
    if (m_phase == Phase::forward) {
        setPhase(Phase::pauseBeforeBack);
        m_pauseTimer.start(m_pause);
    } else if (m_phase == Phase::back) {
        startCycle();
    }
}

bool MarqueeWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_area->viewport()) {
        const auto position = [this](QEvent *e) {
            const QPoint p = static_cast<QMouseEvent *>(e)->position().toPoint();
            return m_direction == Qt::Horizontal ? p.x() : p.y();
        };
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
                // Timer and step both halt, so nothing moves the scroll but the hand; the phase
                // then reads resting although there may be room.
                m_dragging = true;
                m_pauseTimer.stop();
                m_step->stop();
                setPhase(Phase::resting);
                // Only x is used: it holds the coordinate along the scroll direction, also for a
                // vertical marquee.
                m_dragStart = QPoint(position(event), 0);
                m_dragStartValue = scrollBar()->value();
                return true;
            }
            break;
        case QEvent::MouseMove:
            if (m_dragging) {
                int moved = position(event) - m_dragStart.x();
                // The content follows the finger: in a mirrored row the scroll runs the other way.
                if (m_direction == Qt::Horizontal && layoutDirection() == Qt::RightToLeft)
                    moved = -moved;
                // Measured from the start of the drag, so rounding does not add up. From a value
                // of 80, moving 30 to the left gives 110, or 50 in a right-to-left row; the scroll
                // bar clamps to its range.
                scrollBar()->setValue(m_dragStartValue - moved);
                return true;
            }
            break;
        case QEvent::MouseButtonRelease:
            if (m_dragging) {
                m_dragging = false;
                // The new cycle begins with a pause and then moves forward from where the user
                // left the child. If the marquee was hidden meanwhile, showEvent() starts it
                // instead.
                if (attached())
                    startCycle();
                return true;
            }
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

#include "moc_marque_text_widget.cpp"
