/*
 * Restyles and places the frame around a dialog's content. seeThrough() and placeCentred() find
 * that frame through frameOf() and do nothing without one. keepCentred() gives the content a
 * WindowFollower, which places the frame at once and again after each resize of the window it
 * watches.
 */
#include "common/basewidget/dialog_frame.h"

#include <QEvent>
#include <QFrame>
#include <QPointer>

namespace {

// Accepts only a direct parent with the expected name that has a parent itself, because
// placeCentred() measures that one.
QFrame *frameOf(QWidget *content)
{
    auto *frame = content ? qobject_cast<QFrame *>(content->parentWidget()) : nullptr;
    return frame && frame->objectName() == QLatin1String("dialogFrame") && frame->parentWidget() ? frame : nullptr;
}

// Follows the window of one content; a child of the content, so it goes with it.
class WindowFollower final : public QObject
{
public:
    explicit WindowFollower(QWidget *content) : QObject(content), m_content(content) {}

    void watch(QWidget *top)
    {
        // Skips a content that is its own window, and a window already watched.
        if (!top || top == m_content || top == m_window)
            return;
        if (m_window)
            m_window->removeEventFilter(this);
        m_window = top;
        top->installEventFilter(this);
    }

    void place()
    {
        const QSize box = m_content->sizeHint();
        m_content->setFixedSize(box);
        DialogFrame::placeCentred(m_content, box);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Queued: the navigator lays its overlays out on its own resize, which comes
        // after the window's; this placing has the last word.
        if (watched == m_window && event->type() == QEvent::Resize)
            QMetaObject::invokeMethod(this, [this] { place(); }, Qt::QueuedConnection);
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget *m_content;
    // Turns null when the window is destroyed, so watch() never calls into a deleted one.
    QPointer<QWidget> m_window;
};

} // namespace

bool DialogFrame::seeThrough(QWidget *content)
{
    QFrame *frame = frameOf(content);
    if (!frame)
        return false;
    frame->setAutoFillBackground(false);
    frame->setStyleSheet(QStringLiteral("#dialogFrame { background: transparent; border: none; }"));
    return true;
}

void DialogFrame::placeCentred(QWidget *content, QSize size)
{
    QFrame *frame = frameOf(content);
    if (!frame)
        return;
    const QRect area = frame->parentWidget()->rect();
    // Clamped to the parent: a 500 by 300 box in a 400 by 600 area becomes 400 by 300 at (0, 150).
    const int w = qBound(0, size.width(), area.width());
    const int h = qBound(0, size.height(), area.height());
    frame->setGeometry((area.width() - w) / 2, (area.height() - h) / 2, w, h);
}

void DialogFrame::keepCentred(QWidget *content)
{
    if (!content)
        return;
    WindowFollower *follower = nullptr;
    for (QObject *child : content->children()) {
        // WindowFollower has no Q_OBJECT, so qobject_cast cannot find it. Reusing it keeps
        // repeated show events from stacking followers.
        if ((follower = dynamic_cast<WindowFollower *>(child)))
            break;
    }
    if (!follower)
        follower = new WindowFollower(content);
    follower->watch(content->window());
    follower->place();
}
