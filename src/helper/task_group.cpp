#include "helper/task_group.h"
#include "helper/fire_and_forget.h"

#include <QPointer>
#include <QTimer>
#include <coroutine>
#include <memory>

struct TaskGroupMember
{
    static QCoro::Task<void> run(QCoro::Task<void> task, QPointer<TaskGroup> group, QString label)
    {
        const bool clean = co_await awaitLogged(std::move(task), std::move(label));
        Q_UNUSED(clean);
        if (group)
            group->taskFinished();
    }
};

namespace {

// Resumes the waiting coroutine on the first of: every task done, the limit, the
// group's end. QCoro's signal wait is not used: it never resumes a coroutine whose
// sender is destroyed, and it resumes through the event loop, which may not run again.
class GroupWait
{
public:
    GroupWait(TaskGroup *group, std::optional<std::chrono::milliseconds> limit) : m_group(group), m_limit(limit) {}
    GroupWait(const GroupWait &) = delete;
    GroupWait &operator=(const GroupWait &) = delete;
    ~GroupWait() { disconnectAll(); }

    bool await_ready() const noexcept { return !m_group || m_group->pending() == 0; }

    void await_suspend(std::coroutine_handle<> waiting)
    {
        m_waiting = waiting;
        m_onFinished = QObject::connect(m_group, &TaskGroup::allFinished, [this] { finish(true); });
        m_onDestroyed = QObject::connect(m_group, &QObject::destroyed, [this] { finish(false); });
        if (m_limit) {
            m_timer = std::make_unique<QTimer>();
            m_timer->setSingleShot(true);
            QObject::connect(m_timer.get(), &QTimer::timeout, [this] {
                // The timer is inside its own signal: it goes from the event loop.
                m_timer.release()->deleteLater();
                finish(false);
            });
            m_timer->start(*m_limit);
        }
    }

    bool await_resume() const noexcept { return m_finished || (m_group && m_group->pending() == 0); }

private:
    void finish(bool finished)
    {
        if (!m_waiting)
            return;
        m_finished = finished;
        disconnectAll();
        std::exchange(m_waiting, {}).resume();
    }

    void disconnectAll()
    {
        QObject::disconnect(m_onFinished);
        QObject::disconnect(m_onDestroyed);
        if (m_timer)
            m_timer->stop();
    }

    QPointer<TaskGroup> m_group;
    std::optional<std::chrono::milliseconds> m_limit;
    std::coroutine_handle<> m_waiting;
    QMetaObject::Connection m_onFinished;
    QMetaObject::Connection m_onDestroyed;
    std::unique_ptr<QTimer> m_timer;
    bool m_finished = false;
};

} // namespace

void TaskGroup::add(QCoro::Task<void> task)
{
    ++m_pending;
    fireAndForget(TaskGroupMember::run(std::move(task), QPointer<TaskGroup>(this), QString::fromLatin1(m_label)),
                  m_label);
}

void TaskGroup::deleteWhenFinished()
{
    if (m_pending == 0)
        deleteLater();
    else
        connect(this, &TaskGroup::allFinished, this, &QObject::deleteLater);
}

void TaskGroup::taskFinished()
{
    if (--m_pending == 0)
        Q_EMIT allFinished();
}

QCoro::Task<bool> TaskGroup::wait(std::optional<std::chrono::milliseconds> limit)
{
    // Nothing of the group is touched after the wait: it may be gone.
    const bool finished = co_await GroupWait(this, limit);
    co_return finished;
}
