/*
 * Shows a row of pages around a fractional position counted in pages, building them as they come
 * into view. Whole positions are slots; an endless carousel lets them run below zero and past the
 * count, and realIndex folds them back to page indexes. Drags, wheel turns, keys, the timer and
 * calls all end in setPosition, most of them by way of animateTo. It updates the centre, has
 * layoutPages place the live pages and reports a new centre. An event filter on the pages' widgets
 * brings their mouse events to the same handlers.
 */
#include "common/basewidget/carousel_widget.h"

#include <QApplication>
#include <QChildEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <cmath>

namespace {

// A drag of this share of a page (or a quick flick) turns the page.
constexpr qreal kTurnThreshold = 0.15;
// A flick needs both: less than this time since the press and at least kFlickPixels of sideways
// travel.
constexpr qint64 kFlickMs = 250;
constexpr int kFlickPixels = 20;

// Halves go up on both sides of zero: -1.5 gives -1 and 1.5 gives 2. Slots can be negative, and
// rounding away from zero would make one slot's range wider than its neighbours'.
int roundToInt(qreal value) { return int(std::floor(value + 0.5)); }

// How much a page beside the centre shrinks: Flutter's ease-out on the distance.
qreal enlargeScale(qreal distance, qreal factor)
{
    static const QEasingCurve easeOut = [] {
        QEasingCurve curve(QEasingCurve::BezierSpline);
        curve.addCubicBezierSegment(QPointF(0.0, 0.0), QPointF(0.58, 1.0), QPointF(1.0, 1.0));
        return curve;
    }();
    // A distance of 1 with a factor of 0.3 gives 0.7 before easing. The bounds keep far pages from
    // getting a negative scale.
    const qreal ratio = qBound(0.0, 1.0 - std::abs(distance) * factor, 1.0);
    return easeOut.valueForProgress(ratio);
}

} // namespace

CarouselWidget::CarouselWidget(Options options, QWidget *parent) : QWidget(parent), m_options(options)
{
    setObjectName(QStringLiteral("carousel"));
    setFocusPolicy(Qt::StrongFocus);
    applySizeOptions();
    // The animation runs a progress from 0 to 1 on the curve; the turn maps it onto the
    // positions. (Changing the values of a stopped animation would report them at once.)
    m_animation.setEasingCurve(fastOutSlowIn());
    m_animation.setStartValue(0.0);
    m_animation.setEndValue(1.0);
    // The target and reason are read from the members at each tick, so one animation object serves
    // every turn.
    connect(&m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        if (m_animation.state() == QAbstractAnimation::Running)
            setPosition(m_animationStart + (m_animationTarget - m_animationStart) * value.toReal(), m_animationReason);
    });
    connect(&m_animation, &QVariantAnimation::finished, this, [this] {
        // Lands on the exact target, so no rounding left over from the curve stays in the
        // position.
        setPosition(m_animationTarget, m_animationReason);
        updateAutoPlay();
    });
    m_autoPlayTimer.setInterval(m_options.autoPlayInterval);
    connect(&m_autoPlayTimer, &QTimer::timeout, this, &CarouselWidget::onAutoPlay);
}

CarouselWidget::~CarouselWidget()
{
    m_animation.stop();
    m_autoPlayTimer.stop();
}

QEasingCurve CarouselWidget::fastOutSlowIn()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.4, 0.0), QPointF(0.2, 1.0), QPointF(1.0, 1.0));
    return curve;
}

bool CarouselWidget::hasHeightForWidth() const { return !m_options.height; }

// With a fraction below 1 the height still follows the carousel's whole width, not the page's.
int CarouselWidget::heightForWidth(int width) const
{
    if (m_options.height)
        return *m_options.height;
    return qRound(width / m_options.aspectRatio);
}

QSize CarouselWidget::sizeHint() const
{
    const int w = width() > 0 ? width() : 400;
    return {w, heightForWidth(w)};
}

bool CarouselWidget::isEndless() const { return m_options.enableInfiniteScroll && m_count > 1; }

int CarouselWidget::realIndex(int position) const
{
    if (m_count <= 0)
        return 0;
    // The remainder of a negative number is negative in C++, hence the second step: with 5 pages,
    // slot -1 gives -1 + 5 = 4, and slot 7 gives 2.
    return ((position % m_count) + m_count) % m_count;
}

int CarouselWidget::centreSlot() const { return roundToInt(m_position); }

int CarouselWidget::currentPage() const { return realIndex(centreSlot()); }

qreal CarouselWidget::pageWidth() const { return width() * m_options.viewportFraction; }

// Multiplying by this turns a distance on screen into one in reading order, and back.
int CarouselWidget::direction() const { return layoutDirection() == Qt::RightToLeft ? -1 : 1; }

// Replaces the pages but stays on the current index if it still exists. `data` identifies the
// content: a valid value equal to the last one, with the same count, keeps the built pages, so it
// has to change when the pages should. Without it each call rebuilds.
void CarouselWidget::setPages(int count, PageFactory factory, QVariant data)
{
    count = qMax(0, count);
    if (data.isValid() && data == m_data && count == m_count) {
        // The same pages again: keep what is built and where the user is.
        m_factory = std::move(factory);
        return;
    }
    // Must be read before m_count changes, since the index is folded by the count.
    const int before = m_count > 0 ? currentPage() : -1;
    m_animation.stop();
    clearPages();
    m_count = count;
    m_factory = std::move(factory);
    m_data = std::move(data);
    int page = before < 0 ? m_options.initialPage : before;
    if (page < 0 || page >= m_count)
        page = 0;
    // An endless carousel starts again from a slot within the count, however far it had been
    // turned.
    m_position = page;
    m_centre = page;
    layoutPages();
    updateAutoPlay();
    // The first filling is not reported, nor is a rebuild that stays on its page. Going from page
    // 4 to a set of 3 pages falls back to page 0 and is.
    if (before >= 0 && m_count > 0 && page != before)
        Q_EMIT pageChanged(page, CarouselPageChangedReason::controller);
}

void CarouselWidget::setPageDecorator(PageDecorator decorator)
{
    m_decorator = std::move(decorator);
    // Pages set aside are skipped here; layoutPages decorates them when they come back into view.
    for (auto it = m_live.cbegin(); it != m_live.cend(); ++it)
        if (m_decorator)
            m_decorator(it.value(), realIndex(it.key()), it.key() == m_centre);
}

void CarouselWidget::clearPages()
{
    QList<QWidget *> all = m_live.values();
    all += m_spare.values();
    m_live.clear();
    m_spare.clear();
    for (QWidget *page : all) {
        page->hide();
        // Later: the call may come from inside one of these pages.
        page->deleteLater();
    }
}

void CarouselWidget::setPosition(qreal position, CarouselPageChangedReason reason)
{
    if (m_count <= 0)
        return;
    // Without endless scrolling a drag stops dead at the first and last page.
    if (!isEndless())
        position = qBound(0.0, position, qreal(m_count - 1));
    m_position = position;
    const int centre = centreSlot();
    const bool centreMoved = centre != m_centre;
    // Set before layoutPages, which tells the decorator of a newly shown page whether it is the
    // centre.
    m_centre = centre;
    layoutPages();
    if (centreMoved) {
        if (m_decorator)
            for (auto it = m_live.cbegin(); it != m_live.cend(); ++it)
                m_decorator(it.value(), realIndex(it.key()), it.key() == m_centre);
        // Emitted last, when the position, the centre and the pages already agree, so a slot may
        // call back into the carousel.
        Q_EMIT pageChanged(realIndex(centre), reason);
    }
}

// Works out which slots are in view, sets the other live pages aside, then fetches, places and
// shows the wanted ones. While the carousel is hidden or has no width nothing is wanted, so no
// page is built before it is first seen.
void CarouselWidget::layoutPages()
{
    QList<int> wanted;
    const qreal pw = pageWidth();
    const bool fromLeadingEdge = !m_options.padEnds;
    const qreal shift = fromLeadingEdge ? leadingShift() : 0.0;
    if (m_count > 0 && pw > 0 && isVisible() && fromLeadingEdge) {
        // With a width of 300, pages of 120 and a shift of 60, first is floor(0.5) = 0 and last is
        // ceil(360 / 120) - 1 = 2. The -1 leaves out a page that would begin exactly at the far
        // edge.
        int first = int(std::floor(shift / pw));
        int last = int(std::ceil((shift + width()) / pw)) - 1;
        if (!isEndless()) {
            first = qMax(first, 0);
            last = qMin(last, m_count - 1);
        }
        for (int slot = first; slot <= last; ++slot)
            wanted.append(slot);
    } else if (m_count > 0 && pw > 0 && isVisible()) {
        // Slots whose page reaches into the carousel.
        const qreal reach = (width() / pw + 1.0) / 2.0;
        int first = int(std::ceil(m_position - reach));
        int last = int(std::floor(m_position + reach));
        if (!isEndless()) {
            first = qMax(first, 0);
            last = qMin(last, m_count - 1);
        }
        for (int slot = first; slot <= last; ++slot)
            if (std::abs(slot - m_position) < reach)
                wanted.append(slot);
    }
    // Done before fetching, so a page leaving on one side can return on the other in the same
    // pass, as when two endless pages turn from slot 0 towards slot 2.
    for (auto it = m_live.begin(); it != m_live.end();) {
        if (!wanted.contains(it.key())) {
            it.value()->hide();
            m_spare.insert(realIndex(it.key()), it.value());
            it = m_live.erase(it);
        } else {
            ++it;
        }
    }
    const int h = height();
    for (int slot : std::as_const(wanted)) {
        QWidget *page = m_live.value(slot);
        const bool fresh = !page;
        if (fresh) {
            // A factory that gives no page leaves the slot empty, and it is asked again on the
            // next pass.
            page = takePage(realIndex(slot));
            if (!page)
                continue;
            m_live.insert(slot, page);
        }
        const qreal distance = slot - m_position;
        const qreal scale = m_options.enlargeCenterPage ? enlargeScale(distance, m_options.enlargeFactor) : 1.0;
        // With a width of 400 and pages of 320, the next page is centred at 200 + 320 = 520 left
        // to right, and at 200 - 320 = -120 right to left.
        qreal centreX = width() / 2.0 + direction() * distance * pw;
        if (fromLeadingEdge) {
            const qreal fromLeading = slot * pw - shift + pw / 2.0;
            // Measured from the right edge when the layout runs right to left, so the first page
            // starts there.
            centreX = direction() > 0 ? fromLeading : width() - fromLeading;
        }
        const QSizeF size(pw * scale, h * scale);
        const QRectF box(centreX - size.width() / 2.0, (h - size.height()) / 2.0, size.width(), size.height());
        page->setGeometry(box.toRect());
        if (fresh) {
            // Decorated before it is shown, so the page does not appear for a moment in its old
            // look.
            if (m_decorator)
                m_decorator(page, realIndex(slot), slot == m_centre);
            page->show();
        }
    }
}

QWidget *CarouselWidget::takePage(int index)
{
    // A page set aside keeps its state, such as a scroll position, which a newly built one would
    // lose.
    if (QWidget *spare = m_spare.take(index))
        return spare;
    if (!m_factory)
        return nullptr;
    QWidget *page = m_factory(index);
    if (!page)
        return nullptr;
    ++m_built;
    // Taking a page in as a child hides it; layoutPages shows it once it has a place.
    page->setParent(this);
    watchTree(page);
    return page;
}

void CarouselWidget::watchTree(QWidget *widget)
{
    // Presses, drags and wheel turns over a page reach its innermost widget first.
    widget->installEventFilter(this);
    const auto children = widget->findChildren<QWidget *>();
    for (QWidget *child : children)
        child->installEventFilter(this);
}

QWidget *CarouselWidget::pageWidget(int index) const
{
    // An endless carousel can show one page in several slots; the copy nearest the centre is
    // returned, or null if the page is not in view.
    QWidget *best = nullptr;
    qreal bestDistance = 0;
    for (auto it = m_live.cbegin(); it != m_live.cend(); ++it) {
        if (realIndex(it.key()) != index)
            continue;
        const qreal distance = std::abs(it.key() - m_position);
        if (!best || distance < bestDistance) {
            best = it.value();
            bestDistance = distance;
        }
    }
    return best;
}

QList<QWidget *> CarouselWidget::visiblePages() const { return m_live.values(); }

qreal CarouselWidget::leadingShift() const
{
    const qreal pw = pageWidth();
    const qreal shift = m_position * pw;
    if (isEndless())
        return shift;
    // Stops the row when its last page meets the far edge: 5 pages of 120 in a width of 300 shift
    // by at most 300, though position 4 alone would ask for 480. If the pages do not fill the
    // width, the shift stays 0.
    return qBound(0.0, shift, qMax(0.0, m_count * pw - width()));
}

void CarouselWidget::leaveGesturesTo(QWidget *widget)
{
    if (widget)
        widget->setProperty("carouselLeavesGestures", true);
}

bool CarouselWidget::leftToPage(QObject *watched) const
{
    // The property is looked for from the widget up to, but not including, the carousel, so
    // marking a container covers everything inside it.
    for (auto *widget = qobject_cast<QWidget *>(watched); widget && widget != this; widget = widget->parentWidget())
        if (widget->property("carouselLeavesGestures").toBool())
            return true;
    return false;
}

// Finds the slot that shows a page by the shorter way round. With 5 pages and slot 6 (page 1) at
// the centre, page 4 is 3 ahead, which is over 2, so the offset becomes -2 and slot 4 is returned.
// With an even count, a page exactly half way round is reached forwards.
int CarouselWidget::nearestSlotOf(int index) const
{
    if (!isEndless())
        return qBound(0, index, qMax(0, m_count - 1));
    const int centre = centreSlot();
    int offset = realIndex(index) - realIndex(centre);
    if (offset > m_count / 2)
        offset -= m_count;
    else if (offset < -(m_count - 1) / 2)
        offset += m_count;
    return centre + offset;
}

void CarouselWidget::animateTo(qreal target, std::chrono::milliseconds duration, CarouselPageChangedReason reason)
{
    if (m_count <= 0)
        return;
    if (!isEndless())
        target = qBound(0.0, target, qreal(m_count - 1));
    m_animation.stop();
    m_animationTarget = target;
    m_animationReason = reason;
    // A hidden carousel goes straight to its target, as nobody would see the turn.
    if (duration.count() <= 0 || !isVisible()) {
        setPosition(target, reason);
        return;
    }
    m_animation.setDuration(int(duration.count()));
    // Starts from where the pages stand now, so a turn redirected midway goes on without a jump.
    m_animationStart = m_position;
    m_animation.start();
}

void CarouselWidget::step(int pages, CarouselPageChangedReason reason)
{
    if (m_count <= 0)
        return;
    // During a turn the count starts from its target: two quick calls of nextPage from page 0 lead
    // to page 2, even if the first has only reached 0.3.
    const qreal from = isAnimating() ? m_animationTarget : qreal(centreSlot());
    animateTo(roundToInt(from) + pages, m_options.pageAnimationDuration, reason);
    if (reason == CarouselPageChangedReason::manual && m_autoPlayTimer.isActive())
        m_autoPlayTimer.start(); // the interval counts from the user's last turn
}

void CarouselWidget::nextPage() { step(1, CarouselPageChangedReason::controller); }

void CarouselWidget::previousPage() { step(-1, CarouselPageChangedReason::controller); }

void CarouselWidget::animateToPage(int index)
{
    animateTo(nearestSlotOf(index), m_options.pageAnimationDuration, CarouselPageChangedReason::controller);
}

void CarouselWidget::jumpToPage(int index)
{
    // A running turn would otherwise move the pages away again at its next tick.
    m_animation.stop();
    setPosition(nearestSlotOf(index), CarouselPageChangedReason::controller);
}

void CarouselWidget::applySizeOptions()
{
    // Other code divides by the page width and the aspect ratio, so neither factor may be zero.
    m_options.viewportFraction = qBound(0.05, m_options.viewportFraction, 1.0);
    if (m_options.aspectRatio <= 0)
        m_options.aspectRatio = 16.0 / 9.0;
    if (m_options.height) {
        setFixedHeight(qMax(0, *m_options.height));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    } else {
        // Lifts the limits left by setFixedHeight when the height goes back to following the
        // width.
        setMinimumHeight(0);
        setMaximumHeight(QWIDGETSIZE_MAX);
        QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }
}

void CarouselWidget::setSize(std::optional<int> height, qreal viewportFraction)
{
    m_options.height = height;
    m_options.viewportFraction = viewportFraction;
    applySizeOptions();
    // The parent layout has to ask for the size again, since a height derived from the width may
    // have changed without a resize.
    updateGeometry();
    layoutPages();
}

void CarouselWidget::setAutoPlay(bool on)
{
    m_options.autoPlay = on;
    updateAutoPlay();
}

void CarouselWidget::updateAutoPlay()
{
    // The one place that decides whether the timer runs; whatever changes one of these conditions
    // has to call this afterwards.
    const bool wanted = m_options.autoPlay && m_count > 1 && isVisible() && !m_pressed;
    // An active timer is left alone, because starting it again would put off the next turn.
    if (wanted && !m_autoPlayTimer.isActive())
        m_autoPlayTimer.start();
    else if (!wanted)
        m_autoPlayTimer.stop();
}

void CarouselWidget::onAutoPlay()
{
    if (m_pressed || isAnimating() || m_count <= 1)
        return;
    int target = centreSlot() + 1;
    // Without endless scrolling the last page turns back to the first.
    if (!isEndless() && target >= m_count)
        target = 0;
    animateTo(target, m_options.autoPlayAnimationDuration, CarouselPageChangedReason::timed);
}

void CarouselWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutPages();
}

void CarouselWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Layout passes made while hidden wanted no pages, so they are fetched now.
    layoutPages();
    updateAutoPlay();
}

void CarouselWidget::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    updateAutoPlay();
}

void CarouselWidget::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange)
        layoutPages();
}

// Starts tracking but always returns false, so the page still gets the press and its buttons work
// until the press proves to be a drag.
bool CarouselWidget::pressed(QMouseEvent *event, QObject *target)
{
    if (event->button() != Qt::LeftButton)
        return false;
    // A press that a page ignores travels up through its parents: count it once.
    if (m_pressed && event->timestamp() == m_pressTimestamp && event->globalPosition() == m_pressGlobal)
        return false;
    // A press holds the pages where they are, also in the middle of a turn.
    m_animation.stop();
    m_pressed = true;
    m_dragging = false;
    m_pressTimestamp = event->timestamp();
    m_pressGlobal = event->globalPosition();
    // The drag is measured from this position, which can lie between two pages if a turn was
    // interrupted.
    m_pressPosition = m_position;
    m_pressTarget = target;
    m_pressClock.start();
    m_wheelAccumulated = 0;
    updateAutoPlay();
    return false;
}

// Returns false until the pointer has gone the start distance, and further sideways than up or
// down; until then the page keeps its moves. From then on they are taken from it.
bool CarouselWidget::moved(QMouseEvent *event)
{
    if (!m_pressed || !(event->buttons() & Qt::LeftButton))
        return false;
    const QPointF delta = event->globalPosition() - m_pressGlobal;
    if (!m_dragging) {
        if (std::abs(delta.x()) < QApplication::startDragDistance() || std::abs(delta.x()) <= std::abs(delta.y()))
            return false;
        m_dragging = true;
        // The page under the finger saw a press; tell it the press ended elsewhere, so
        // the drag is not also a tap.
        if (m_pressTarget && m_pressTarget != this) {
            // The release sent below passes through this carousel's own filter, which without the
            // flag would take it for the real one and end the drag.
            m_cancellingPress = true;
            const QPointF away(-100000, -100000);
            QMouseEvent cancel(QEvent::MouseButtonRelease, away, away, away, Qt::LeftButton, Qt::NoButton,
                               event->modifiers());
            QCoreApplication::sendEvent(m_pressTarget, &cancel);
            m_cancellingPress = false;
        }
    }
    const qreal pw = pageWidth();
    // Computed from the press and not from the last move, so rounding does not build up. Left to
    // right with pages of 300, a pull of 90 to the left gives -(-90) / 300 = 0.3 of a page
    // forwards.
    if (pw > 0)
        setPosition(m_pressPosition - direction() * delta.x() / pw, CarouselPageChangedReason::manual);
    return true;
}

bool CarouselWidget::released(QMouseEvent *event)
{
    if (!m_pressed || event->button() != Qt::LeftButton)
        return false;
    // Cleared before anything else, since updateAutoPlay keeps the timer stopped while a press is
    // held.
    m_pressed = false;
    const bool wasDragging = m_dragging;
    m_dragging = false;
    if (!wasDragging) {
        updateAutoPlay();
        return false;
    }
    const int start = roundToInt(m_pressPosition);
    const qreal travelled = m_position - m_pressPosition;
    const qreal pixels = std::abs(event->globalPosition().x() - m_pressGlobal.x());
    const bool flick = m_pressClock.elapsed() < kFlickMs && pixels >= kFlickPixels;
    int target = roundToInt(m_position);
    // A press at 2.0 dragged to 2.2 still rounds to 2, but 0.2 is over the threshold, so the
    // target is 3. Past the half the rounding alone turns the page. When the end of the row held
    // the position still, travelled is 0 and even a flick turns nothing.
    if (target == start && (std::abs(travelled) >= kTurnThreshold || flick) && travelled != 0)
        target = start + (travelled > 0 ? 1 : -1);
    animateTo(target, m_options.pageAnimationDuration, CarouselPageChangedReason::manual);
    updateAutoPlay();
    return true;
}

bool CarouselWidget::wheeled(QWheelEvent *event)
{
    int delta = event->angleDelta().x();
    // Shift makes an ordinary wheel turn sideways; some platforms swap the axes themselves, so x
    // is tried first.
    if (delta == 0 && (event->modifiers() & Qt::ShiftModifier))
        delta = event->angleDelta().y();
    // An up-and-down wheel belongs to the page that scrolls around the carousel.
    if (delta == 0 || m_count <= 1)
        return false;
    m_wheelAccumulated += delta;
    // Small turns add up: with 40 each, the third reaches 120 and turns the page. The first two
    // are consumed as well, so an area around the carousel does not scroll with them.
    if (std::abs(m_wheelAccumulated) < 120)
        return true;
    // A positive turn reveals what lies to the left: the page before in a
    // left-to-right layout, the page after in a right-to-left one.
    const int pages = (m_wheelAccumulated > 0 ? -1 : 1) * direction();
    // What goes beyond the threshold is dropped, so one large turn moves one page.
    m_wheelAccumulated = 0;
    step(pages, CarouselPageChangedReason::manual);
    return true;
}

void CarouselWidget::mousePressEvent(QMouseEvent *event)
{
    pressed(event, this);
    // Accepting makes the carousel the receiver of the moves and the release that follow.
    event->accept();
}

void CarouselWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (!moved(event))
        QWidget::mouseMoveEvent(event);
}

void CarouselWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (!released(event))
        QWidget::mouseReleaseEvent(event);
}

void CarouselWidget::wheelEvent(QWheelEvent *event)
{
    if (wheeled(event))
        event->accept();
    else
        event->ignore();
}

void CarouselWidget::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right) {
        // The arrow points at the page that comes into view.
        const int towardsRight = event->key() == Qt::Key_Right ? 1 : -1;
        // In a right-to-left layout the next page lies to the left, so the right arrow goes back.
        step(towardsRight * direction(), CarouselPageChangedReason::manual);
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

// The first switch keeps widgets added later under watch and lets marked subtrees handle their own
// gestures; the second hands the rest to the carousel. A result of true withholds the event from
// the page.
bool CarouselWidget::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ChildAdded:
        // The child may gain children of its own afterwards; the filter just installed on it
        // reports those in turn.
        if (auto *child = qobject_cast<QWidget *>(static_cast<QChildEvent *>(event)->child()))
            watchTree(child);
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
    case QEvent::Wheel:
        if (leftToPage(watched))
            return false;
        break;
    default:
        break;
    }
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        return pressed(static_cast<QMouseEvent *>(event), watched);
    case QEvent::MouseMove:
        return moved(static_cast<QMouseEvent *>(event));
    case QEvent::MouseButtonRelease:
        // The release that cancels a press has to reach the page, or its button would stay down.
        if (m_cancellingPress)
            return false;
        // The real release after a drag is withheld, as the page has already been sent one.
        return released(static_cast<QMouseEvent *>(event));
    case QEvent::Wheel:
        return wheeled(static_cast<QWheelEvent *>(event));
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

#include "moc_carousel_widget.cpp"
