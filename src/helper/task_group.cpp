#include "helper/task_group.h"
#include <QCoro/QCoroSignal>
#include <QPointer>

void TaskGroup::add(QCoro::Task<void> task)
{
    ++m_pending;
    QCoro::connect(std::move(task), this, [this] {
        if (--m_pending == 0)
            Q_EMIT allFinished();
    });
}

QCoro::Task<bool> TaskGroup::wait(std::optional<std::chrono::milliseconds> limit)
{
    if (m_pending == 0)
        co_return true;
    QPointer<TaskGroup> self(this);
    const auto timeout = limit.value_or(std::chrono::milliseconds(-1));
    const auto finished = co_await qCoro(this, &TaskGroup::allFinished, timeout);
    if (!self)
        co_return false;
    co_return finished.has_value() || m_pending == 0;
}
