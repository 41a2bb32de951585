#pragma once
#include <QCoro/QCoroTask>
#include <QObject>
#include <chrono>
#include <optional>

// Runs several tasks side by side and waits for all of them, optionally with a limit
// on the whole wait. The tasks go on after a time-out and finish on their own; an
// exception that escapes one is logged under the group's label (see fireAndForget).
//
// A wait also ends, with false, when the group is destroyed: a caller that may outlive
// the group keeps a QPointer to it and stops when it is gone.
class TaskGroup final : public QObject
{
    Q_OBJECT
public:
    explicit TaskGroup(QObject *parent = nullptr, const char *label = "Task group")
        : QObject(parent), m_label(label)
    {
    }

    void add(QCoro::Task<void> task);
    // True when every task finished (or the group was released), false when the limit
    // came first or the group went.
    QCoro::Task<bool> wait(std::optional<std::chrono::milliseconds> limit = std::nullopt);
    int pending() const { return m_pending; }
    // Ends every wait now and makes later ones return at once, as if the tasks were
    // done: for a caller that has what it needs before they finish. The tasks go on.
    void release();
    bool isReleased() const { return m_released; }
    // The group goes once its last task has finished (at once when none is left).
    void deleteWhenFinished();

Q_SIGNALS:
    void allFinished();
    void released();

private:
    friend struct TaskGroupMember;
    void taskFinished();

    const char *m_label;
    int m_pending = 0;
    bool m_released = false;
};
