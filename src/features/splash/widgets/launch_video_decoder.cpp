#include "features/splash/widgets/launch_video_decoder.h"

#include "features/splash/widgets/media_launch_video_player.h"
#include "features/splash/widgets/process_launch_video_player.h"
#include "helper/decoder_pipe.h"

#include <QCoreApplication>
#include <QGuiApplication>

namespace {

// The decoder's side: the media player, driven by the lines on standard input and
// reporting on standard output.
class DecoderRelay final : public QObject
{
public:
    explicit DecoderRelay(const QString &resourcePath) : m_player(resourcePath)
    {
        connect(&m_pipe, &DecoderStdio::commandReceived, this,
                [this](const QByteArray &line) { m_pipe.follow(m_player, line); });
        // The program let go of its end (or is gone): so is the video.
        connect(&m_pipe, &DecoderStdio::ended, this, [this] {
            m_player.release();
            QCoreApplication::quit();
        });
        connect(&m_player, &LaunchVideoPlayer::loaded, this, [this] { m_pipe.writeReport("loaded"); });
        connect(&m_player, &LaunchVideoPlayer::completed, this, [this] { m_pipe.writeReport("completed"); });
        connect(&m_player, &LaunchVideoPlayer::errorOccurred, this, [this] { m_pipe.writeReport("error"); });
        connect(&m_player, &LaunchVideoPlayer::frameChanged, this,
                [this] { m_pipe.writeFrame(m_player.currentFrame(), m_player.position()); });
    }

private:
    MediaLaunchVideoPlayer m_player;
    DecoderStdio m_pipe;
};

} // namespace

int LaunchVideoDecoder::run(int argc, char **argv)
{
    // The FFmpeg media backend decodes the video with what Debian installs.
    qputenv("QT_MEDIA_BACKEND", "ffmpeg");
    // Nothing is shown from here: no display server, no graphics context.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The same names as the program: the playable copy of the video is kept in the
    // program's cache folder.
    QCoreApplication::setApplicationName(QStringLiteral("Qorvel"));
    QCoreApplication::setOrganizationName(QStringLiteral("Qorvel"));
    if (!ProcessLaunchVideoPlayer::isDecoderRequested(argc, argv))
        return 2;
    QGuiApplication app(argc, argv);
    DecoderRelay relay(QString::fromLocal8Bit(argv[2]));
    return app.exec();
}
