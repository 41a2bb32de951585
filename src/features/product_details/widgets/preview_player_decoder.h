#pragma once

// The previews' player in the decoder program: the process a ProcessPreviewPlayer
// starts, with the media libraries that the shop program never loads.
namespace PreviewPlayerDecoder {

// Plays the address named after ProcessPreviewPlayer::kPlayerArgument, following the
// commands on standard input and writing its reports to standard output, until its
// input ends.
int run(int argc, char **argv);

} // namespace PreviewPlayerDecoder
