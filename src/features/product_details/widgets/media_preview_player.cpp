#include "features/product_details/widgets/media_preview_player.h"

#include "features/splash/widgets/media_launch_video_player.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QVideoFrame>
#include <QVideoSink>

#include <algorithm>

MediaPreviewPlayer::MediaPreviewPlayer(const QUrl &source, QObject *parent) : PreviewMediaPlayer(parent), m_source(source)
{
}

MediaPreviewPlayer::~MediaPreviewPlayer()
{
    release();
}

void MediaPreviewPlayer::load()
{
    QMetaObject::invokeMethod(this, &MediaPreviewPlayer::startLoading, Qt::QueuedConnection);
}

void MediaPreviewPlayer::startLoading()
{
    if (m_released || m_player)
        return;
    m_player = new QMediaPlayer(this);
    m_audio = new QAudioOutput(this);
    m_sink = new QVideoSink(this);
    m_player->setAudioOutput(m_audio);
    m_player->setVideoSink(m_sink);
    m_player->setLoops(m_looping ? QMediaPlayer::Infinite : 1);
    connect(m_sink, &QVideoSink::videoFrameChanged, this, &MediaPreviewPlayer::onFrame);
    connect(m_player, &QMediaPlayer::mediaStatusChanged, this, &MediaPreviewPlayer::onMediaStatusChanged);
    connect(m_player, &QMediaPlayer::errorOccurred, this, [this] { reportLater(&PreviewMediaPlayer::errorOccurred); });
    connect(m_player, &QMediaPlayer::durationChanged, this, &PreviewMediaPlayer::durationChanged);
    connect(m_player, &QMediaPlayer::positionChanged, this, &PreviewMediaPlayer::positionChanged);
    connect(m_player, &QMediaPlayer::bufferProgressChanged, this, &PreviewMediaPlayer::bufferedChanged);
    connect(m_player, &QMediaPlayer::playbackStateChanged, this, &PreviewMediaPlayer::playingChanged);
    m_player->setSource(m_source);
}

void MediaPreviewPlayer::onMediaStatusChanged()
{
    if (m_released)
        return;
    switch (m_player->mediaStatus()) {
    case QMediaPlayer::LoadedMedia:
    case QMediaPlayer::BufferingMedia:
    case QMediaPlayer::BufferedMedia:
        if (!m_loadedReported) {
            m_loadedReported = true;
            reportLater(&PreviewMediaPlayer::loaded);
        }
        break;
    case QMediaPlayer::EndOfMedia:
        reportLater(&PreviewMediaPlayer::completed);
        break;
    case QMediaPlayer::InvalidMedia:
        reportLater(&PreviewMediaPlayer::errorOccurred);
        break;
    case QMediaPlayer::NoMedia:
    case QMediaPlayer::LoadingMedia:
    case QMediaPlayer::StalledMedia:
        break;
    }
}

void MediaPreviewPlayer::onFrame(const QVideoFrame &frame)
{
    if (m_released || !frame.isValid())
        return;
    QImage image = MediaLaunchVideoPlayer::frameImage(frame);
    if (image.isNull())
        image = frame.toImage();
    if (image.isNull())
        return;
    m_frame = image;
    emit frameChanged();
}

void MediaPreviewPlayer::setLooping(bool looping)
{
    m_looping = looping;
    if (m_player)
        m_player->setLoops(looping ? QMediaPlayer::Infinite : 1);
}

void MediaPreviewPlayer::seek(std::chrono::milliseconds position)
{
    if (m_player)
        m_player->setPosition(position.count());
}

bool MediaPreviewPlayer::play()
{
    if (m_released)
        return false;
    if (!m_player)
        startLoading();
    m_player->play();
    return m_player->error() == QMediaPlayer::NoError;
}

bool MediaPreviewPlayer::pause()
{
    if (!m_player || m_released)
        return false;
    m_player->pause();
    return m_player->error() == QMediaPlayer::NoError;
}

bool MediaPreviewPlayer::isPlaying() const
{
    return m_player && m_player->playbackState() == QMediaPlayer::PlayingState;
}

std::chrono::milliseconds MediaPreviewPlayer::position() const
{
    return std::chrono::milliseconds(m_player ? m_player->position() : 0);
}

std::chrono::milliseconds MediaPreviewPlayer::duration() const
{
    return std::chrono::milliseconds(m_player ? m_player->duration() : 0);
}

std::chrono::milliseconds MediaPreviewPlayer::buffered() const
{
    if (!m_player)
        return std::chrono::milliseconds(0);
    const qint64 fetched = qint64(m_player->bufferProgress() * double(m_player->duration()));
    return std::chrono::milliseconds(std::max(m_player->position(), fetched));
}

void MediaPreviewPlayer::release()
{
    if (m_released)
        return;
    m_released = true;
    if (!m_player)
        return;
    m_player->disconnect(this);
    m_sink->disconnect(this);
    m_player->stop();
    m_player->setSource(QUrl());
    m_sink->deleteLater();
    m_audio->deleteLater();
    m_player->deleteLater();
    m_player = nullptr;
    m_sink = nullptr;
    m_audio = nullptr;
}
