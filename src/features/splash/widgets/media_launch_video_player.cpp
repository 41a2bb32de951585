/*
 * Adapts a shared media playback object to the launch video's player interface. Its own work is to
 * turn a compiled-in asset into a cached file and open that on a later turn of the event loop;
 * reports are passed on signal to signal, and failures before opening take the same route.
 */
#include "features/splash/widgets/media_launch_video_player.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>

MediaLaunchVideoPlayer::MediaLaunchVideoPlayer(const QString &resourcePath, QObject *parent)
    : LaunchVideoPlayer(parent)
    , m_resourcePath(resourcePath)
{
    connect(&m_playback, &MediaPlayback::loaded, this, &LaunchVideoPlayer::loaded);
    connect(&m_playback, &MediaPlayback::completed, this, &LaunchVideoPlayer::completed);
    connect(&m_playback, &MediaPlayback::errorOccurred, this, &LaunchVideoPlayer::errorOccurred);
    connect(&m_playback, &MediaPlayback::frameChanged, this, &LaunchVideoPlayer::frameChanged);
}

MediaLaunchVideoPlayer::~MediaLaunchVideoPlayer()
{
    m_playback.release();
}

QString MediaLaunchVideoPlayer::playableCopy(const QString &resourcePath)
{
    QFile resource(resourcePath);
    if (!resource.open(QIODevice::ReadOnly))
        return {};
    const QByteArray data = resource.readAll();
    if (data.isEmpty())
        return {};

    // Each step from here that fails returns an empty path, which startLoading() turns into an
    // error report.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation)
                           + QStringLiteral("/launch");
    const QFileInfo source(resourcePath);
    const QString digest = QString::fromLatin1(
        QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex().left(16));
    const QString path = QStringLiteral("%1/%2-%3.%4")
                             .arg(folder, source.completeBaseName(), digest, source.suffix());
    // The size of a missing file is 0, which never equals the non-empty data, so one test covers
    // both absence and a wrong length.
    if (QFileInfo(path).size() == data.size())
        return path;

    if (!QDir().mkpath(folder))
        return {};
    // Written whole or not at all: a copy cut short would otherwise be reused next time.
    QSaveFile copy(path);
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
    // The queued call may arrive after release(), or twice if load() was called twice; either way
    // nothing is opened again.
    if (m_playback.isReleased() || m_playback.isOpen())
        return;
    const QString path = playableCopy(m_resourcePath);
    if (path.isEmpty()) {
        // Failing through the playback lets the constructor's connection deliver errorOccurred(),
        // as for an error while playing.
        m_playback.fail();
        return;
    }
    m_playback.open(QUrl::fromLocalFile(path), MediaPlayback::Sound::none);
}

#include "moc_media_launch_video_player.cpp"
