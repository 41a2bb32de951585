/*
 * Plays a compiled-in video through Qt Multimedia by first copying it to a cache file. Loading is
 * queued, creates the player and its sink, and connects them before the source is set. Status
 * changes and errors become queued reports, while each valid frame is converted to an image and
 * kept for currentFrame(). Once release() has set the released flag, nothing more is loaded,
 * played or reported, but the last frame stays readable.
 */
#include "features/splash/widgets/launch_video_player.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>

MediaLaunchVideoPlayer::MediaLaunchVideoPlayer(const QString &resourcePath, QObject *parent)
    : LaunchVideoPlayer(parent)
    , m_resourcePath(resourcePath)
{
}

MediaLaunchVideoPlayer::~MediaLaunchVideoPlayer()
{
    release();
}

QString MediaLaunchVideoPlayer::playableCopy(const QString &resourcePath)
{
    QFile resource(resourcePath);
    if (!resource.open(QIODevice::ReadOnly))
        return {};
    const QByteArray data = resource.readAll();
    if (data.isEmpty())
        return {};

    const QString folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation)
                           + QStringLiteral("/launch");
    const QFileInfo source(resourcePath);
    // Sixteen hex digits of the hash go into the name, so changed contents lead to a new path
    // instead of overwriting a copy that may be in use.
    const QString digest = QString::fromLatin1(
        QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex().left(16));
    const QString path = QStringLiteral("%1/%2-%3.%4")
                             .arg(folder, source.completeBaseName(), digest, source.suffix());
    // A missing file has size 0 and the data is known not to be empty, so this matches only an
    // existing file of the full length.
    if (QFileInfo(path).size() == data.size())
        return path;

    if (!QDir().mkpath(folder))
        return {};
    // Written whole or not at all: a copy cut short would otherwise be reused next time.
    QSaveFile copy(path);
    // On any failure the uncommitted file is discarded when it goes out of scope, leaving nothing
    // under the final name.
    if (!copy.open(QIODevice::WriteOnly) || copy.write(data) != data.size() || !copy.commit())
        return {};
    return path;
}

void MediaLaunchVideoPlayer::load()
{
    // Opening a local file can report its status from inside setSource(): start on the
    // next turn of the event loop so the caller never hears back before load() returns.
    QMetaObject::invokeMethod(this, &MediaLaunchVideoPlayer::startLoading, Qt::QueuedConnection);
}

void MediaLaunchVideoPlayer::startLoading()
{
    // The call was queued, so release() may have come first; a second load() must not create a
    // second player either.
    if (m_released || m_player)
        return;
    const QString path = playableCopy(m_resourcePath);
    if (path.isEmpty()) {
        reportError();
        return;
    }
    m_player = new QMediaPlayer(this);
    m_sink = new QVideoSink(this);
    m_player->setVideoSink(m_sink);
    connect(m_sink, &QVideoSink::videoFrameChanged, this, &MediaLaunchVideoPlayer::onFrame);
    connect(m_player, &QMediaPlayer::mediaStatusChanged, this, &MediaLaunchVideoPlayer::onMediaStatusChanged);
    connect(m_player, &QMediaPlayer::errorOccurred, this, &MediaLaunchVideoPlayer::reportError);
    // Set last, because status and errors can be signalled from inside this call and would be
    // missed without the connections above.
    m_player->setSource(QUrl::fromLocalFile(path));
}

void MediaLaunchVideoPlayer::onMediaStatusChanged()
{
    if (m_released)
        return;
    switch (m_player->mediaStatus()) {
    case QMediaPlayer::LoadedMedia:
    case QMediaPlayer::BufferingMedia:
    case QMediaPlayer::BufferedMedia:
        // A player can pass through several of these states, and return to them after buffering,
        // but listeners hear of the load once.
        if (!m_loadedReported) {
            m_loadedReported = true;
            report(&LaunchVideoPlayer::loaded);
        }
        break;
    case QMediaPlayer::EndOfMedia:
        report(&LaunchVideoPlayer::completed);
        break;
    case QMediaPlayer::InvalidMedia:
        reportError();
        break;
    case QMediaPlayer::NoMedia:
    case QMediaPlayer::LoadingMedia:
    // A stall is not reported as an error; whoever polls position() can judge how long is too
    // long.
    case QMediaPlayer::StalledMedia:
        break;
    }
}

void MediaLaunchVideoPlayer::onFrame(const QVideoFrame &frame)
{
    // The sink is handed an empty frame when playback stops; the last picture stays.
    if (m_released || !frame.isValid())
        return;
    const QImage image = frame.toImage();
    if (image.isNull())
        return;
    // Stored before the signal, since listeners fetch the picture through currentFrame() in
    // response.
    m_frame = image;
    emit frameChanged();
}

void MediaLaunchVideoPlayer::reportError()
{
    report(&LaunchVideoPlayer::errorOccurred);
}

void MediaLaunchVideoPlayer::report(void (LaunchVideoPlayer::*signal)())
{
    if (m_released)
        return;
    // Queued, so that a listener may stop or drop the player from its reaction without
    // pulling it out from under the media player's own signal emission.
    QMetaObject::invokeMethod(
        this,
        [this, signal] {
            // Checked again on delivery: release() may have run after the report was queued, and
            // nothing may be reported after it.
            if (!m_released)
                emit(this->*signal)();
        },
        Qt::QueuedConnection);
}

void MediaLaunchVideoPlayer::setLooping(bool looping)
{
    if (m_player)
        m_player->setLoops(looping ? QMediaPlayer::Infinite : 1);
}

void MediaLaunchVideoPlayer::seek(std::chrono::milliseconds position)
{
    if (m_player)
        m_player->setPosition(position.count());
}

bool MediaLaunchVideoPlayer::play()
{
    if (!m_player || m_released)
        return false;
    m_player->play();
    // Catches only an error already known when the call returns; later ones arrive through
    // errorOccurred().
    return m_player->error() == QMediaPlayer::NoError;
}

bool MediaLaunchVideoPlayer::pause()
{
    if (!m_player || m_released)
        return false;
    m_player->pause();
    return m_player->error() == QMediaPlayer::NoError;
}

std::chrono::milliseconds MediaLaunchVideoPlayer::position() const
{
    // Reads 0 until startLoading() has created the player.
    return std::chrono::milliseconds(m_player ? m_player->position() : 0);
}

QImage MediaLaunchVideoPlayer::currentFrame() const
{
    return m_frame;
}

void MediaLaunchVideoPlayer::release()
{
    if (m_released)
        return;
    // Set before anything is torn down, so reports already queued are dropped and a repeated call,
    // such as the destructor's, returns at once.
    m_released = true;
    if (!m_player)
        return;
    // Both are disconnected before stopping, because stopping changes the status and may hand over
    // an empty frame.
    m_player->disconnect(this);
    m_sink->disconnect(this);
    m_player->stop();
    // Clearing the source makes the player let go of the cached file.
    m_player->setSource(QUrl());
}
