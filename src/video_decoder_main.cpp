// The media program (qorvel-video-decoder): started by the shop program for the length
// of the launch video, and for each video or sound preview, with the media libraries the
// program itself never loads.
#include "features/product_details/widgets/preview_player_decoder.h"
#include "features/product_details/widgets/process_preview_player.h"
#include "features/splash/widgets/launch_video_decoder.h"

int main(int argc, char *argv[])
{
    if (ProcessPreviewPlayer::isPlayerRequested(argc, argv))
        return PreviewPlayerDecoder::run(argc, argv);
    return LaunchVideoDecoder::run(argc, argv);
}
