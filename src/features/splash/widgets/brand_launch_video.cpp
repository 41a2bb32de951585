#include "features/splash/widgets/brand_launch_video.h"

#include "features/splash/widgets/brand_launch_poster.h"
#include "features/splash/widgets/desktop_launch_scene.h"
#include "features/splash/widgets/process_launch_video_player.h"

#include <QGuiApplication>
#include <QVBoxLayout>

void BrandLaunchVideo::DeferredDelete::operator()(LaunchVideoPlayer *player) const
{
    // The widget may be destroyed from a reaction to one of the player's own reports;
    // the player is dropped once that report has fully returned.
    if (player)
        player->deleteLater();
}

namespace {

// Decoded by a process of its own, so that the media backend leaves nothing behind in
// this one (and its libraries are never loaded here).
std::unique_ptr<LaunchVideoPlayer> defaultPlayer()
{
    return std::make_unique<ProcessLaunchVideoPlayer>(DecoderSession::decoderProgram());
}

} // namespace

BrandLaunchVideo::BrandLaunchVideo(FinishedCallback onFinished, QWidget *parent)
    : BrandLaunchVideo(std::move(onFinished), defaultPlayer(), LaunchVideoLimits{}, parent)
{
}

BrandLaunchVideo::BrandLaunchVideo(FinishedCallback onFinished, std::unique_ptr<LaunchVideoPlayer> player,
                                   const LaunchVideoLimits &limits, QWidget *parent)
    : QWidget(parent)
    , m_onFinished(std::move(onFinished))
    , m_player(player.release())
    , m_limits(limits)
    , m_scene(new DesktopLaunchScene(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scene);
    refreshPicture();

    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
            &BrandLaunchVideo::onApplicationStateChanged);

    connect(m_player.get(), &LaunchVideoPlayer::loaded, this, &BrandLaunchVideo::onPlayerLoaded);
    connect(m_player.get(), &LaunchVideoPlayer::errorOccurred, this, [this] { finish(true); });
    connect(m_player.get(), &LaunchVideoPlayer::completed, this, [this] { finish(false); });
    connect(m_player.get(), &LaunchVideoPlayer::frameChanged, this, &BrandLaunchVideo::refreshPicture);

    TimerClock &clock = m_limits.clock ? *m_limits.clock : *TimerClock::system();
    m_watchdog = clock.makeTimer(m_limits.watchdogPeriod, true, [this] { checkProgress(); });
    m_loadLimit = clock.makeTimer(m_limits.loadLimit, false, [this] { onLoadLimitReached(); });
    m_loadLimit->start();
    m_player->load();
}

BrandLaunchVideo::~BrandLaunchVideo()
{
    disconnect(qGuiApp, nullptr, this, nullptr);
    m_watchdog->stop();
    m_loadLimit->stop();
    releasePlayer();
}

void BrandLaunchVideo::releasePlayer()
{
    if (m_released)
        return;
    m_released = true;
    m_player->disconnect(this);
    m_player->release();
}

bool BrandLaunchVideo::isShowingPoster() const
{
    return m_showPoster || !m_playerLoaded || m_player->currentFrame().isNull();
}

void BrandLaunchVideo::refreshPicture()
{
    m_scene->setPicture(isShowingPoster() ? BrandLaunchPoster::posterImage() : m_player->currentFrame());
}

void BrandLaunchVideo::onPlayerLoaded()
{
    if (m_finished || m_playerLoaded)
        return;
    m_loadLimit->stop();
    m_playerLoaded = true;
    m_player->setLooping(false);
    m_player->seek(m_limits.startPosition);
    refreshPicture();
    if (m_inForeground && !m_player->play()) {
        finish(true);
        return;
    }
    m_watchdog->start();
}

void BrandLaunchVideo::onLoadLimitReached()
{
    if (!m_playerLoaded)
        finish(true);
}

void BrandLaunchVideo::checkProgress()
{
    if (!m_inForeground || m_finished)
        return;
    const std::chrono::milliseconds position = m_player->position();
    m_stallCount = position == m_lastPosition ? m_stallCount + 1 : 0;
    m_lastPosition = position;
    if (m_stallCount > m_limits.maxStalledTicks)
        finish(true);
}

void BrandLaunchVideo::onApplicationStateChanged(Qt::ApplicationState state)
{
    m_inForeground = state == Qt::ApplicationActive;
    // Time spent away is not a stall: the count starts afresh on either side.
    m_stallCount = 0;
    if (!m_playerLoaded || m_finished)
        return;
    const bool accepted = m_inForeground ? m_player->play() : m_player->pause();
    if (!accepted)
        finish(true);
}

void BrandLaunchVideo::finish(bool failed)
{
    if (m_finished)
        return;
    m_finished = true;
    m_watchdog->stop();
    m_loadLimit->stop();
    if (failed) {
        m_showPoster = true;
        refreshPicture();
        // The video is already written off; a pause that fails changes nothing.
        m_player->pause();
    }
    // Over is over: the player, its decoder and its frames go now, not when the overlay
    // does. The picture on screen stays (the last frame, or the poster).
    releasePlayer();
    // Last, and through a copy: the callback may well destroy this widget.
    const FinishedCallback onFinished = m_onFinished;
    if (onFinished)
        onFinished();
}

#include "moc_brand_launch_video.cpp"
