#pragma once
#include <QDateTime>
#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>

// Waits for a scheduled maintenance to begin: every interval it reads the clock and,
// once the start has come, stops and emits due() once.
class MaintenanceCountdown final : public QObject
{
    Q_OBJECT
public:
    using Clock = std::function<QDateTime()>;

    MaintenanceCountdown(QDateTime start, Clock clock, std::chrono::milliseconds interval, QObject *parent = nullptr);

    QDateTime start() const { return m_start; }
    bool isActive() const { return m_timer.isActive(); }
    std::chrono::milliseconds interval() const { return m_timer.intervalAsDuration(); }
    // One tick: what the timer does every interval.
    void poll();

Q_SIGNALS:
    void due();

private:
    QDateTime m_start;
    Clock m_clock;
    QTimer m_timer;
};
