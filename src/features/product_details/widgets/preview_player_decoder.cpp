#include "features/product_details/widgets/preview_player_decoder.h"

#include "features/product_details/widgets/media_preview_player.h"
#include "features/product_details/widgets/process_preview_player.h"
#include "helper/decoder_pipe.h"

#include <QGuiApplication>

namespace {

// The player, driven by the lines on standard input and reporting on standard output.
class PreviewRelay final : public QObject
{
public:
    explicit PreviewRelay(const QUrl &source) : m_player(source)
    {
        connect(&m_pipe, &DecoderStdio::commandReceived, this,
                [this](const QByteArray &line) { m_pipe.follow(m_player, line); });
        connect(&m_pipe, &DecoderStdio::ended, this, [this] {
            m_player.release();
            QCoreApplication::quit();
        });
        connect(&m_player, &PreviewMediaPlayer::loaded, this, [this] { m_pipe.writeReport("loaded"); });
        connect(&m_player, &PreviewMediaPlayer::completed, this, [this] { m_pipe.writeReport("completed"); });
        connect(&m_player, &PreviewMediaPlayer::errorOccurred, this, [this] { m_pipe.writeReport("error"); });
        connect(&m_player, &PreviewMediaPlayer::durationChanged, this,
                [this] { m_pipe.writeReport("duration " + QByteArray::number(qint64(m_player.duration().count()))); });
        connect(&m_player, &PreviewMediaPlayer::positionChanged, this,
                [this] { m_pipe.writeReport("position " + QByteArray::number(qint64(m_player.position().count()))); });
        connect(&m_player, &PreviewMediaPlayer::bufferedChanged, this,
                [this] { m_pipe.writeReport("buffered " + QByteArray::number(qint64(m_player.buffered().count()))); });
        connect(&m_player, &PreviewMediaPlayer::playingChanged, this,
                [this] { m_pipe.writeReport(m_player.isPlaying() ? "playing 1" : "playing 0"); });
        // A preview is shown in a dialog or at most a screen wide: a larger picture would
        // only fill the pipe.
        connect(&m_player, &PreviewMediaPlayer::frameChanged, this,
                [this] { m_pipe.writeFrame(m_player.currentFrame(), m_player.position(), kMaxWidth); });
    }

private:
    static constexpr int kMaxWidth = 1280;

    MediaPreviewPlayer m_player;
    DecoderStdio m_pipe;
};

} // namespace

int PreviewPlayerDecoder::run(int argc, char **argv)
{
    qputenv("QT_MEDIA_BACKEND", "ffmpeg");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication::setApplicationName(QStringLiteral("Qorvel"));
    QCoreApplication::setOrganizationName(QStringLiteral("Qorvel"));
    if (!ProcessPreviewPlayer::isPlayerRequested(argc, argv))
        return 2;
    const QUrl source(QString::fromLocal8Bit(argv[2]), QUrl::StrictMode);
    if (!source.isValid() || (source.scheme() != QLatin1String("http") && source.scheme() != QLatin1String("https")))
        return 2;
    QGuiApplication app(argc, argv);
    PreviewRelay relay(source);
    return app.exec();
}
