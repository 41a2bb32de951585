/*
 * Passes the signals of a MediaPlayback on as those of PreviewMediaPlayer, and opens the source
 * either from the event loop, for load(), or at once, for play().
 */
#include "features/product_details/widgets/media_preview_player.h"

MediaPreviewPlayer::MediaPreviewPlayer(const QUrl &source, QObject *parent) : PreviewMediaPlayer(parent), m_source(source)
{
    connect(&m_playback, &MediaPlayback::loaded, this, &PreviewMediaPlayer::loaded);
    connect(&m_playback, &MediaPlayback::completed, this, &PreviewMediaPlayer::completed);
    connect(&m_playback, &MediaPlayback::errorOccurred, this, &PreviewMediaPlayer::errorOccurred);
    connect(&m_playback, &MediaPlayback::frameChanged, this, &PreviewMediaPlayer::frameChanged);
    connect(&m_playback, &MediaPlayback::durationChanged, this, &PreviewMediaPlayer::durationChanged);
    connect(&m_playback, &MediaPlayback::positionChanged, this, &PreviewMediaPlayer::positionChanged);
    connect(&m_playback, &MediaPlayback::bufferedChanged, this, &PreviewMediaPlayer::bufferedChanged);
    connect(&m_playback, &MediaPlayback::playingChanged, this, &PreviewMediaPlayer::playingChanged);
}

MediaPreviewPlayer::~MediaPreviewPlayer()
{
    // Runs while this object's members still exist, and may follow an earlier release().
    m_playback.release();
}

void MediaPreviewPlayer::load()
{
    // Queued, so load() returns before the file is opened and the caller can still connect; the
    // call is dropped if the player is deleted first.
    QMetaObject::invokeMethod(this, &MediaPreviewPlayer::startLoading, Qt::QueuedConnection);
}

void MediaPreviewPlayer::startLoading()
{
    m_playback.open(m_source, MediaPlayback::Sound::defaultOutput);
}

// Goes through open() on each call, also while a load() is still queued, so one source can reach
// open() more than once.
bool MediaPreviewPlayer::play()
{
    // A play before the load opens the file first.
    startLoading();
    return m_playback.play();
}

#include "moc_media_preview_player.cpp"
