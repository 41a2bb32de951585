#include "helper/startup_milestones.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace {

class FirstPaintWatch final : public QObject
{
public:
    FirstPaintWatch(QWidget *widget, const char *name) : QObject(widget), m_name(name)
    {
        widget->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            StartupMilestones::instance().reach(m_name);
            deleteLater();
        }
        return false;
    }

private:
    const char *m_name;
};

} // namespace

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
    m_reached.insert(key);
    Q_EMIT reached(key, m_clock.elapsed());
}

void StartupMilestones::reachOnFirstPaint(QWidget *widget, const char *name)
{
    if (widget && !hasReached(name))
        new FirstPaintWatch(widget, name);
}
