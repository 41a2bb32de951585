/*
 * Times named moments of the start-up and announces each name once. reach() records the name and
 * emits the time since the clock started. The two watches are event filters that call it on the
 * first paint they match, then remove themselves: one sits on a single widget, the other on the
 * application, narrowed to a root and what lies inside it.
 */
#include "helper/startup_milestones.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace {

class FirstPaintWatch final : public QObject
{
public:
    // The widget is the parent, so a watch whose widget is never painted goes with it. The name is
    // kept as a pointer and must outlive the watch.
    FirstPaintWatch(QWidget *widget, const char *name) : QObject(widget), m_name(name)
    {
        widget->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            // Removed at once because deleteLater() acts only when control is back in the event
            // loop, and further paints may come before that.
            watched->removeEventFilter(this);
            StartupMilestones::instance().reach(m_name);
            deleteLater();
        }
        // False lets the paint go on to the widget, so the milestone is reported just before the
        // drawing itself.
        return false;
    }

private:
    const char *m_name;
};

// The first paint of `root` or of anything inside it: a view that lies wholly under
// opaque children of its own is never painted itself.
class FirstPaintWithinWatch final : public QObject
{
public:
    FirstPaintWithinWatch(QWidget *root, const char *name) : QObject(root), m_root(root), m_name(name)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The filter sees events of every kind of object, so the type is checked before the cast.
        // isAncestorOf() stays within one window: a dialog opened from the root does not count.
        if (event->type() == QEvent::Paint && watched->isWidgetType() && m_root
            && (watched == m_root || m_root->isAncestorOf(static_cast<QWidget *>(watched)))) {
            QCoreApplication::instance()->removeEventFilter(this);
            StartupMilestones::instance().reach(m_name);
            deleteLater();
        }
        return false;
    }

private:
    QPointer<QWidget> m_root;
    const char *m_name;
};

} // namespace

// The clock starts with the first call to instance(), so elapsed times count from there.
StartupMilestones::StartupMilestones() { m_clock.start(); }

StartupMilestones &StartupMilestones::instance()
{
    static StartupMilestones milestones;
    return milestones;
}

void StartupMilestones::reach(const char *name)
{
    const QString key = QString::fromLatin1(name);
    if (m_reached.contains(key))
        return;
    // Recorded before the signal, so a listener that reports the same name again is ignored.
    m_reached.insert(key);
    Q_EMIT reached(key, m_clock.elapsed());
}

void StartupMilestones::reachOnFirstPaint(QWidget *widget, const char *name)
{
    if (widget && !hasReached(name))
        new FirstPaintWatch(widget, name);
}

void StartupMilestones::reachOnFirstPaintWithin(QWidget *root, const char *name)
{
    if (root && !hasReached(name) && QCoreApplication::instance())
        new FirstPaintWithinWatch(root, name);
}

#include "moc_startup_milestones.cpp"
