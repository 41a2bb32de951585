/*
 * Implements the timer interface over QTimer: the clock builds stopped timers, each owning its
 * QTimer and the callback connected to it. The timers need a thread with a running Qt event loop
 * to fire.
 */
#include "helper/timer_clock.h"

#include <QTimer>

namespace {

class SystemTimer final : public ClockTimer
{
public:
    SystemTimer(std::chrono::milliseconds interval, bool repeating, std::function<void()> onTimeout)
    {
        m_timer.setInterval(interval);
        m_timer.setSingleShot(!repeating);
        QObject::connect(&m_timer, &QTimer::timeout, [callback = std::move(onTimeout)] {
            // Calling an empty std::function would throw, so a timer made without a callback just
            // runs out silently.
            if (callback)
                callback();
        });
    }

    void start() override { m_timer.start(); }
    void stop() override { m_timer.stop(); }
    bool isActive() const override { return m_timer.isActive(); }

private:
    QTimer m_timer;
};

class SystemClock final : public TimerClock
{
public:
    std::unique_ptr<ClockTimer> makeTimer(std::chrono::milliseconds interval, bool repeating,
                                          std::function<void()> onTimeout) override
    {
        return std::make_unique<SystemTimer>(interval, repeating, std::move(onTimeout));
    }
};

} // namespace

std::shared_ptr<TimerClock> TimerClock::system()
{
    // Created on the first call, once even if threads race, then shared by every caller.
    static const std::shared_ptr<TimerClock> clock = std::make_shared<SystemClock>();
    return clock;
}
