/*
 * Compares an injected clock with the start time on each timer tick, beginning at construction.
 */
#include "features/splash/controllers/maintenance_countdown.h"

MaintenanceCountdown::MaintenanceCountdown(QDateTime start, Clock clock, std::chrono::milliseconds interval,
                                           QObject *parent)
    : QObject(parent), m_start(std::move(start)), m_clock(std::move(clock))
{
    m_timer.setInterval(interval);
    connect(&m_timer, &QTimer::timeout, this, &MaintenanceCountdown::poll);
    m_timer.start();
}

void MaintenanceCountdown::poll()
{
    if (!m_timer.isActive())
        return;
    if (m_clock() < m_start)
        return;
    // Stopped before the signal goes out, so a poll() made from a slot returns at once.
    m_timer.stop();
    Q_EMIT due();
}

#include "moc_maintenance_countdown.cpp"
