/*
 * Runs the player side of the preview decoder process. It checks the command line, opens a player
 * for the web address given there, and relays pictures and commands between that player and the
 * standard streams. Duration, position, buffered length and playing state go out as extra text
 * reports.
 */
#include "features/product_details/widgets/preview_player_decoder.h"

#include "features/product_details/widgets/media_preview_player.h"
#include "features/product_details/widgets/process_preview_player.h"
#include "helper/decoder_pipe.h"

#include <QGuiApplication>

namespace {

// A preview is shown in a dialog or at most a screen wide: a larger picture would only
// fill the pipe.
constexpr int kMaxWidth = 1280;

// Builds one report line, such as "position 1500" for a second and a half.
QByteArray millisecondsReport(const char *name, std::chrono::milliseconds value)
{
    return QByteArray(name) + ' ' + QByteArray::number(qint64(value.count()));
}

} // namespace

int PreviewPlayerDecoder::run(int argc, char **argv)
{
    DecoderStdio::prepareProgram();
    if (!ProcessPreviewPlayer::isPlayerRequested(argc, argv))
        return 2;
    // Read only once isPlayerRequested() has accepted the command line; anything but a valid http
    // or https address ends with exit code 2.
    const QUrl source(QString::fromLocal8Bit(argv[2]), QUrl::StrictMode);
    if (!source.isValid() || (source.scheme() != QLatin1String("http") && source.scheme() != QLatin1String("https")))
        return 2;
    QGuiApplication app(argc, argv);
    MediaPreviewPlayer player(source);
    // Declared after the player, so it goes first and takes the connections below with it.
    DecoderStdio pipe;
    pipe.relay(player, kMaxWidth);
    // What the previews' controls show besides the pictures.
    QObject::connect(&player, &PreviewMediaPlayer::durationChanged, &pipe,
                     [&] { pipe.writeReport(millisecondsReport("duration", player.duration())); });
    QObject::connect(&player, &PreviewMediaPlayer::positionChanged, &pipe,
                     [&] { pipe.writeReport(millisecondsReport("position", player.position())); });
    QObject::connect(&player, &PreviewMediaPlayer::bufferedChanged, &pipe,
                     [&] { pipe.writeReport(millisecondsReport("buffered", player.buffered())); });
    QObject::connect(&player, &PreviewMediaPlayer::playingChanged, &pipe,
                     [&] { pipe.writeReport(player.isPlaying() ? "playing 1" : "playing 0"); });
    return app.exec();
}
