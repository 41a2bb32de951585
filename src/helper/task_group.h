#pragma once
#include <QCoro/QCoroTask>
#include <QObject>
#include <chrono>
#include <optional>

// Runs several tasks side by side and waits for all of them, optionally with a limit
// on the whole wait. The tasks go on after a time-out and finish on their own.
class TaskGroup final : public QObject
{
    Q_OBJECT
public:
    explicit TaskGroup(QObject *parent = nullptr) : QObject(parent) {}

    void add(QCoro::Task<void> task);
    // True when every task finished, false when the limit came first.
    QCoro::Task<bool> wait(std::optional<std::chrono::milliseconds> limit = std::nullopt);
    int pending() const { return m_pending; }

Q_SIGNALS:
    void allFinished();

private:
    int m_pending = 0;
};
