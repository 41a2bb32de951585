// The launch video's decoder (qorvel-video-decoder): started by the program for the
// length of the video, with the media libraries the program itself never loads.
#include "features/splash/widgets/launch_video_decoder.h"

int main(int argc, char *argv[])
{
    return LaunchVideoDecoder::run(argc, argv);
}
