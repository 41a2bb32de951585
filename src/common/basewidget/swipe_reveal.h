#pragma once
#include <QPoint>
#include <functional>

class QEvent;
class QWidget;

// A row whose face slides toward the page's start side to reveal what lies behind its
// end (a delete action, a close pane). The row hands it its face's mouse events; it
// tells a drag from a tap, follows the pointer while dragging, and on letting go opens
// fully when the face had slid at least half of the way, else slides back. A tap on an
// opened face slides it back; a tap on a closed one is the row's own.
class SwipeReveal
{
public:
    struct Options
    {
        // How far (px, sideways) a press must move to become a drag.
        int dragStart = 6;
        // Only a move that is more sideways than up or down becomes a drag.
        bool sidewaysOnly = false;
    };

    // `row` gives the page's direction. `limit` says how far the face may slide now (0:
    // not at all); `moved` places the parts after the reveal changed; `tapped` gets a
    // tap's point on the closed face, in the face's coordinates.
    SwipeReveal(QWidget *row, Options options, std::function<int()> limit, std::function<void()> moved,
                std::function<void(QPoint)> tapped);

    // How far the face has slid: 0 (closed) to limit() (open).
    int reveal() const { return m_reveal; }
    bool isOpen() const { return m_reveal > 0 && m_reveal == m_limit(); }
    // The face's sideways shift: toward the page's start side.
    int faceShift() const;
    // Positive moves toward the open side, whatever the page's direction.
    int towardsOpen(int dx) const;

    void setReveal(int reveal);
    void open() { setReveal(m_limit()); }
    void close() { setReveal(0); }
    // After the row's width changed: an open face stays open at the new limit. The row
    // places its parts itself then.
    void followLimit();

    // The face's mouse press, move and release: true when taken.
    bool handleMouse(QEvent *event);

private:
    QWidget *m_row;
    Options m_options;
    std::function<int()> m_limit;
    std::function<void()> m_moved;
    std::function<void(QPoint)> m_tapped;
    int m_reveal = 0;
    // A press on the face: where it started, the reveal then, and whether it became a drag.
    bool m_pressed = false;
    bool m_dragging = false;
    QPoint m_pressAt;
    int m_pressReveal = 0;
};
