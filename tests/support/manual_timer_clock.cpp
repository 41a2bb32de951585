/*
 * Runs timers in virtual time: no real clock is read, so a callback fires only inside `advance`.
 * Each timer enters itself in the clock's list when built and leaves it when destroyed, and
 * `advance` goes from one due moment to the next until nothing more falls due. The clock must be
 * owned by a shared_ptr, since making a timer calls shared_from_this.
 */
#include "manual_timer_clock.h"

#include <algorithm>
#include <memory>

class ManualTimerClock::Timer final : public ClockTimer
{
public:
    Timer(std::shared_ptr<ManualTimerClock> clock, std::chrono::milliseconds interval, bool repeating,
          std::function<void()> onTimeout)
        : m_clock(std::move(clock)), m_interval(interval), m_repeating(repeating), m_onTimeout(std::move(onTimeout))
    {
        m_clock->m_timers.push_back(this);
    }
    ~Timer() override { std::erase(m_clock->m_timers, this); }

    void start() override
    {
        m_active = true;
        m_due = m_clock->m_now + m_interval;
    }
    void stop() override { m_active = false; }
    bool isActive() const override { return m_active; }

    std::chrono::milliseconds due() const { return m_due; }

    // Runs the callback (which may destroy this timer).
    void fire()
    {
        // Rescheduled before the callback, so a stop or start made inside it has the last word. A
        // repeating timer of 100 ms started at 0 and advanced by 250 fires at 100 and 200 and is
        // left due at 300. The minimum step of 1 ms keeps an interval of 0 from holding `advance`
        // in its loop forever.
        if (m_repeating)
            m_due += std::max(m_interval, std::chrono::milliseconds(1));
        else
            m_active = false;
        // A copy, because a callback that destroys this timer would otherwise destroy the function
        // while it runs.
        const std::function<void()> callback = m_onTimeout;
        if (callback)
            callback();
    }

private:
    // Keeps the clock alive as long as the timer, whose destructor still edits the clock's list.
    std::shared_ptr<ManualTimerClock> m_clock;
    std::chrono::milliseconds m_interval;
    bool m_repeating;
    std::function<void()> m_onTimeout;
    bool m_active = false;
    std::chrono::milliseconds m_due{0};
};

std::unique_ptr<ClockTimer> ManualTimerClock::makeTimer(std::chrono::milliseconds interval, bool repeating,
                                                        std::function<void()> onTimeout)
{
    return std::make_unique<Timer>(shared_from_this(), interval, repeating, std::move(onTimeout));
}

void ManualTimerClock::advance(std::chrono::milliseconds by)
{
    const std::chrono::milliseconds until = m_now + by;
    for (;;) {
        // Looked for afresh after each callback: it may start, stop or destroy timers.
        Timer *next = nullptr;
        for (Timer *timer : m_timers) {
            if (timer->isActive() && timer->due() <= until && (!next || timer->due() < next->due()))
                next = timer;
        }
        if (!next)
            break;
        m_now = std::max(m_now, next->due());
        next->fire();
    }
    m_now = until;
}

int ManualTimerClock::activeTimers() const
{
    return int(std::count_if(m_timers.begin(), m_timers.end(), [](const Timer *timer) { return timer->isActive(); }));
}
