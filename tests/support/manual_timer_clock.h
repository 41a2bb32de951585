#pragma once
#include "helper/timer_clock.h"

#include <chrono>
#include <vector>

// A TimerClock that stands still until the test moves it: `advance` runs every timer
// that falls due on the way, in the order they fall due, each at its own moment.
class ManualTimerClock final : public TimerClock, public std::enable_shared_from_this<ManualTimerClock>
{
public:
    std::unique_ptr<ClockTimer> makeTimer(std::chrono::milliseconds interval, bool repeating,
                                          std::function<void()> onTimeout) override;

    void advance(std::chrono::milliseconds by);
    std::chrono::milliseconds now() const { return m_now; }
    // How many of its timers are running.
    int activeTimers() const;

private:
    class Timer;
    friend class Timer;

    std::chrono::milliseconds m_now{0};
    std::vector<Timer *> m_timers;
};
