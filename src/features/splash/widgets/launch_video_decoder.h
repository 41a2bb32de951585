#pragma once

// The launch video's decoder: the process a ProcessLaunchVideoPlayer starts. It is a
// program of its own so that the media libraries are never loaded by the shop program.
namespace LaunchVideoDecoder {

// Plays the video named after ProcessLaunchVideoPlayer::kDecoderArgument, following the
// commands on standard input and writing its reports to standard output, until its
// input ends.
int run(int argc, char **argv);

} // namespace LaunchVideoDecoder
