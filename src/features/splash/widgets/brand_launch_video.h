#pragma once
#include "helper/timer_clock.h"

#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>

class DesktopLaunchScene;
class LaunchVideoPlayer;

// How long the launch video may take at each step before it gives up.
struct LaunchVideoLimits
{
    std::chrono::milliseconds loadLimit{8000};
    std::chrono::milliseconds startPosition{900};
    std::chrono::milliseconds watchdogPeriod{2000};
    // The video has stalled when more than this many ticks in a row see no progress.
    int maxStalledTicks = 3;
    // What the limits are counted on; none: real time.
    std::shared_ptr<TimerClock> clock;
};

// The launch video over the whole window. It plays once and then reports that it is
// over; it must never hold the program up, so a load that fails or takes too long, a
// player error or a playback that stops moving all end it early with the poster shown.
class BrandLaunchVideo final : public QWidget
{
    Q_OBJECT
public:
    using FinishedCallback = std::function<void()>;

    // Plays the program's launch video asset.
    explicit BrandLaunchVideo(FinishedCallback onFinished, QWidget *parent = nullptr);
    BrandLaunchVideo(FinishedCallback onFinished, std::unique_ptr<LaunchVideoPlayer> player,
                     const LaunchVideoLimits &limits = {}, QWidget *parent = nullptr);
    ~BrandLaunchVideo() override;

    bool isFinished() const { return m_finished; }
    bool isShowingPoster() const;
    bool isInForeground() const { return m_inForeground; }
    int stallCount() const { return m_stallCount; }
    bool isWatchdogActive() const { return m_watchdog->isActive(); }
    bool isLoadLimitActive() const { return m_loadLimit->isActive(); }
    DesktopLaunchScene *scene() const { return m_scene; }

public slots:
    // Run by the watchdog's timer; callable directly to step through the stall rule.
    void checkProgress();

private:
    struct DeferredDelete
    {
        void operator()(LaunchVideoPlayer *player) const;
    };

    void onPlayerLoaded();
    void onLoadLimitReached();
    void onApplicationStateChanged(Qt::ApplicationState state);
    void finish(bool failed);
    void refreshPicture();
    void releasePlayer();

    FinishedCallback m_onFinished;
    std::unique_ptr<LaunchVideoPlayer, DeferredDelete> m_player;
    LaunchVideoLimits m_limits;
    DesktopLaunchScene *m_scene = nullptr;
    std::unique_ptr<ClockTimer> m_loadLimit;
    std::unique_ptr<ClockTimer> m_watchdog;
    std::chrono::milliseconds m_lastPosition{0};
    int m_stallCount = 0;
    bool m_playerLoaded = false;
    bool m_finished = false;
    bool m_released = false;
    bool m_showPoster = false;
    bool m_inForeground = true;
};
