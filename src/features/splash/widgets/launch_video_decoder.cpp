/*
 * Runs the media player in a process of its own, checking the arguments before any application
 * object is created and then relaying over the pipe until the event loop ends.
 */
#include "features/splash/widgets/launch_video_decoder.h"

#include "features/splash/widgets/media_launch_video_player.h"
#include "features/splash/widgets/process_launch_video_player.h"
#include "helper/decoder_pipe.h"

#include <QGuiApplication>

int LaunchVideoDecoder::run(int argc, char **argv)
{
    DecoderStdio::prepareProgram();
    if (!ProcessLaunchVideoPlayer::isDecoderRequested(argc, argv))
        return 2;
    QGuiApplication app(argc, argv);
    MediaLaunchVideoPlayer player(QString::fromLocal8Bit(argv[2]));
    // Declared last, so it is destroyed before the player it relays.
    DecoderStdio pipe;
    pipe.relay(player);
    return app.exec();
}
