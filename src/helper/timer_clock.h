#pragma once
#include <chrono>
#include <functional>
#include <memory>

// A timer made by a TimerClock: stopped until started; its callback runs on the thread
// that made it. Destroying it stops it for good.
class ClockTimer
{
public:
    virtual ~ClockTimer() = default;
    // (Re)starts the countdown from now.
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
};

// Where timers take their time from: the system's (Qt's timers), or a clock that a test
// moves by hand so that a limit of seconds is passed without waiting for it.
class TimerClock
{
public:
    virtual ~TimerClock() = default;

    // A stopped timer that runs `onTimeout` `interval` after each start: once, or while
    // `repeating`, every `interval` until stopped.
    virtual std::unique_ptr<ClockTimer> makeTimer(std::chrono::milliseconds interval, bool repeating,
                                                  std::function<void()> onTimeout) = 0;

    // Real time.
    static std::shared_ptr<TimerClock> system();
};
