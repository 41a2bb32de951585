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
// The awaiter is copied on its way into the coroutine, so its state is shared.
class GroupWait
{
public:
    GroupWait(TaskGroup *group, std::optional<std::chrono::milliseconds> limit) : m_state(std::make_shared<State>())
    {
        m_state->group = group;
        m_state->limit = limit;
    }

    bool await_ready() const noexcept
    {
        return !m_state->group || m_state->group->pending() == 0 || m_state->group->isReleased();
    }

    void await_suspend(std::coroutine_handle<> waiting)
    {
        State &state = *m_state;
        state.waiting = waiting;
        std::weak_ptr<State> weak = m_state;
        auto finish = [weak](bool finished) {
            if (auto alive = weak.lock())
                alive->finish(finished);
        };
        state.onFinished = QObject::connect(state.group, &TaskGroup::allFinished, [finish] { finish(true); });
        state.onReleased = QObject::connect(state.group, &TaskGroup::released, [finish] { finish(true); });
        state.onDestroyed = QObject::connect(state.group, &QObject::destroyed, [finish] { finish(false); });
        if (state.limit) {
            state.timer = std::make_unique<QTimer>();
            state.timer->setSingleShot(true);
            QObject::connect(state.timer.get(), &QTimer::timeout, [weak, finish] {
                // The timer is inside its own signal: it goes from the event loop.
                if (auto alive = weak.lock())
                    alive->timer.release()->deleteLater();
                finish(false);
            });
            state.timer->start(*state.limit);
        }
    }

    bool await_resume() const noexcept
    {
        return m_state->finished
               || (m_state->group && (m_state->group->pending() == 0 || m_state->group->isReleased()));
    }

private:
    struct State
    {
        QPointer<TaskGroup> group;
        std::optional<std::chrono::milliseconds> limit;
        std::coroutine_handle<> waiting;
        QMetaObject::Connection onFinished;
        QMetaObject::Connection onReleased;
        QMetaObject::Connection onDestroyed;
        std::unique_ptr<QTimer> timer;
        bool finished = false;

        ~State() { disconnectAll(); }

        void finish(bool allDone)
        {
            if (!waiting)
                return;
            finished = allDone;
            disconnectAll();
            std::exchange(waiting, {}).resume();
        }

        void disconnectAll()
        {
            QObject::disconnect(onFinished);
            QObject::disconnect(onReleased);
            QObject::disconnect(onDestroyed);
            if (timer)
                timer->stop();
        }
    };

    std::shared_ptr<State> m_state;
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

void TaskGroup::release()
{
    if (m_released)
        return;
    m_released = true;
    Q_EMIT released();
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

#include "moc_task_group.cpp"
