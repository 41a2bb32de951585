/*
 * Turns mouse events on a row's face into a reveal distance between 0 and the limit. A press
 * stores the pointer and the reveal at that moment, moves set the reveal relative to both, and the
 * release settles on open, closed or a tap. Changes go through setReveal(), which clamps them and
 * calls moved; followLimit() alone sets the distance without that call.
 */
#include "common/basewidget/swipe_reveal.h"

#include <QMouseEvent>
#include <QWidget>
#include <algorithm>
#include <cstdlib>

SwipeReveal::SwipeReveal(QWidget *row, Options options, std::function<int()> limit, std::function<void()> moved,
                         std::function<void(QPoint)> tapped)
    : m_row(row), m_options(options), m_limit(std::move(limit)), m_moved(std::move(moved)), m_tapped(std::move(tapped))
{
}

int SwipeReveal::faceShift() const { return m_row->layoutDirection() == Qt::RightToLeft ? m_reveal : -m_reveal; }

int SwipeReveal::towardsOpen(int dx) const { return m_row->layoutDirection() == Qt::RightToLeft ? dx : -dx; }

void SwipeReveal::setReveal(int reveal)
{
    // The limit is asked for each time, as it may change with the row; a negative answer counts as
    // 0, since std::clamp needs an upper bound not below the lower.
    reveal = std::clamp(reveal, 0, std::max(0, m_limit()));
    if (reveal == m_reveal)
        return;
    m_reveal = reveal;
    if (m_moved)
        m_moved();
}

void SwipeReveal::followLimit()
{
    if (m_reveal > 0)
        m_reveal = std::max(0, m_limit());
}

bool SwipeReveal::handleMouse(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            return false;
        m_pressed = true;
        m_dragging = false;
        m_pressAt = mouse->globalPosition().toPoint();
        m_pressReveal = m_reveal;
        return true;
    }
    case QEvent::MouseMove: {
        if (!m_pressed)
            return false;
        // Measured on the screen: the face under the pointer moves while it is dragged.
        const QPoint delta = static_cast<QMouseEvent *>(event)->globalPosition().toPoint() - m_pressAt;
        const int sideways = std::abs(delta.x());
        // A drag is never a tap, even on a row that has nothing to reveal.
        if (!m_dragging && sideways >= m_options.dragStart
            && (!m_options.sidewaysOnly || sideways > std::abs(delta.y())))
            m_dragging = true;
        // Counted from the press, not from the last move, so what the clamp cuts off does not add
        // up. Left to right, from reveal 0, a move of 30 px to the left gives dx -30 and a reveal
        // of 30.
        if (m_dragging)
            setReveal(m_pressReveal + towardsOpen(delta.x()));
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (!m_pressed || mouse->button() != Qt::LeftButton)
            return false;
        m_pressed = false;
        if (m_dragging) {
            // With a limit of 80, a reveal of 40 opens and 39 closes.
            m_dragging = false;
            // Let go past half the way: it stays open; else the face slides back.
            m_reveal * 2 >= m_limit() && m_reveal > 0 ? open() : close();
        } else if (m_reveal > 0) {
            close();
        } else if (m_tapped) {
            m_tapped(mouse->position().toPoint());
        }
        return true;
    }
    default:
        return false;
    }
}
