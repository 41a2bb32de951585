#include "features/onboarding/widgets/onboarding_pager.h"

#include <QAbstractScrollArea>
#include <QEasingCurve>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <QtMath>

namespace {
// A drag further than this share of the width turns the page when let go.
constexpr qreal kTurnShare = 0.2;
// A flick faster than this (pixels per millisecond) turns the page however short it was.
constexpr qreal kFlickSpeed = 0.4;
// A pause this long before letting go ends a flick.
constexpr qint64 kFlickRestMs = 100;
// Below this the pointer has not moved: a tap, not a drag.
constexpr qreal kDragSlop = 6.0;
// One notch of a mouse wheel; touchpads send many small steps that add up to it.
constexpr int kWheelStep = 120;
} // namespace

OnBoardingPager::OnBoardingPager(QWidget *parent) : QWidget(parent), m_animation(this, "position")
{
    setObjectName(QStringLiteral("onBoardingPager"));
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_animation.setDuration(kTurnDurationMs);
    m_animation.setEasingCurve(QEasingCurve::OutCubic);
    m_clock.start();
}

void OnBoardingPager::setPages(const QList<QWidget *> &pages)
{
    m_animation.stop();
    qDeleteAll(m_pages);
    m_pages = pages;
    for (QWidget *page : m_pages)
        page->setParent(this);
    m_position = 0.0;
    m_current = 0;
    layoutPages();
}

void OnBoardingPager::setPosition(qreal position)
{
    const qreal last = qMax(0, count() - 1);
    position = qBound<qreal>(0.0, position, last);
    if (qFuzzyCompare(position + 1.0, m_position + 1.0))
        return;
    m_position = position;
    layoutPages();
    reportCurrent();
}

void OnBoardingPager::reportCurrent()
{
    const int nearest = qBound(0, qRound(m_position), qMax(0, count() - 1));
    if (nearest == m_current)
        return;
    m_current = nearest;
    Q_EMIT pageChanged(nearest);
}

void OnBoardingPager::animateToPage(int index)
{
    if (count() == 0)
        return;
    index = qBound(0, index, count() - 1);
    m_animation.stop();
    if (qFuzzyCompare(m_position + 1.0, index + 1.0)) {
        reportCurrent();
        return;
    }
    m_animation.setStartValue(m_position);
    m_animation.setEndValue(qreal(index));
    m_animation.start();
}

void OnBoardingPager::jumpToPage(int index)
{
    m_animation.stop();
    if (count() > 0)
        setPosition(qBound(0, index, count() - 1));
}

bool OnBoardingPager::nextPage()
{
    const int target = isAnimating() ? qRound(m_animation.endValue().toReal()) : m_current;
    if (target + 1 >= count())
        return false;
    animateToPage(target + 1);
    return true;
}

bool OnBoardingPager::previousPage()
{
    const int target = isAnimating() ? qRound(m_animation.endValue().toReal()) : m_current;
    if (target <= 0)
        return false;
    animateToPage(target - 1);
    return true;
}

void OnBoardingPager::layoutPages()
{
    const int w = width();
    const int h = height();
    for (int i = 0; i < m_pages.size(); ++i) {
        // Offset from the reading start, then mirrored for right-to-left.
        const qreal logical = (i - m_position) * w;
        const int x = qRound(isRtl() ? -logical : logical);
        QWidget *page = m_pages[i];
        page->setGeometry(x, 0, w, h);
        // Pages out of sight are hidden, so they neither paint nor take focus.
        page->setVisible(x < w && x + w > 0);
    }
}

void OnBoardingPager::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutPages();
}

void OnBoardingPager::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange)
        layoutPages();
}

void OnBoardingPager::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || count() == 0) {
        event->ignore();
        return;
    }
    m_animation.stop();
    m_dragging = true;
    m_dragMoved = false;
    m_pressX = event->position().x();
    m_pressPosition = m_position;
    m_lastX = m_pressX;
    m_lastTime = m_clock.elapsed();
    m_velocity = 0.0;
    event->accept();
}

void OnBoardingPager::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragging || width() <= 0) {
        event->ignore();
        return;
    }
    const qreal x = event->position().x();
    if (!m_dragMoved && qAbs(x - m_pressX) < kDragSlop)
        return;
    m_dragMoved = true;
    // The speed of the latest movement only: a drag that ends by going back is no flick.
    const qint64 now = m_clock.elapsed();
    m_velocity = (x - m_lastX) / qreal(qMax<qint64>(1, now - m_lastTime));
    m_lastX = x;
    m_lastTime = now;
    // Dragging towards the reading start brings the next page in.
    const qreal dragged = (x - m_pressX) / width();
    setPosition(m_pressPosition + (isRtl() ? dragged : -dragged));
    event->accept();
}

void OnBoardingPager::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_dragging || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    m_dragging = false;
    // A pointer that rested before letting go has no speed left.
    if (m_clock.elapsed() - m_lastTime > kFlickRestMs)
        m_velocity = 0.0;
    if (m_dragMoved)
        settleDrag(event->position().x());
    else
        animateToPage(qRound(m_position));
    event->accept();
}

void OnBoardingPager::settleDrag(qreal releaseX)
{
    const int from = qRound(m_pressPosition);
    const qreal dragged = width() > 0 ? (releaseX - m_pressX) / width() : 0.0;
    // In the reading direction: positive moves towards the end.
    const qreal towardsEnd = isRtl() ? dragged : -dragged;
    const qreal flick = isRtl() ? m_velocity : -m_velocity;
    int target = qRound(m_position);
    if (towardsEnd > kTurnShare || (towardsEnd > 0 && flick > kFlickSpeed))
        target = from + 1;
    else if (towardsEnd < -kTurnShare || (towardsEnd < 0 && flick < -kFlickSpeed))
        target = from - 1;
    animateToPage(target);
}

bool OnBoardingPager::currentPageScrollsVertically() const
{
    auto *area = qobject_cast<QAbstractScrollArea *>(page(m_current));
    return area && area->verticalScrollBar()->maximum() > 0;
}

void OnBoardingPager::wheelEvent(QWheelEvent *event)
{
    const QPoint delta = event->angleDelta();
    const bool sideways = qAbs(delta.x()) > qAbs(delta.y());
    // An upright wheel belongs to a page that scrolls; it turns pages only otherwise.
    if (count() == 0 || (!sideways && currentPageScrollsVertically())) {
        event->ignore();
        return;
    }
    event->accept();
    if (isAnimating())
        return;
    // Towards the end: wheel down, or sideways towards the visual end of the row.
    int step = sideways ? delta.x() : delta.y();
    if (sideways && isRtl())
        step = -step;
    m_wheelAccumulated += step;
    if (qAbs(m_wheelAccumulated) < kWheelStep)
        return;
    const bool forward = m_wheelAccumulated < 0;
    m_wheelAccumulated = 0;
    if (forward)
        nextPage();
    else
        previousPage();
}

void OnBoardingPager::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Right:
        isRtl() ? previousPage() : nextPage();
        break;
    case Qt::Key_Left:
        isRtl() ? nextPage() : previousPage();
        break;
    case Qt::Key_PageDown:
        nextPage();
        break;
    case Qt::Key_PageUp:
        previousPage();
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

#include "moc_onboarding_pager.cpp"
