// The media program (qorvel-video-decoder): started by the shop program for the length
// of the launch video, and for each video or sound preview, with the media libraries the
// program itself never loads.
#include "features/product_details/widgets/preview_player_decoder.h"
#include "features/product_details/widgets/process_preview_player.h"
#include "features/splash/widgets/launch_video_decoder.h"

#include <QFile>
#include <QLibraryInfo>

#include <cerrno>
#include <dlfcn.h>

// Software decoding, asked for by answering the media library's question for a hardware
// device. For every video it tries VA-API, CUDA and VDPAU in turn: each loads its driver
// (or fails to find one, in several lines on the terminal) although every picture is
// copied into the pipe as plain pixels anyway, and a short clip gains nothing from it.
// FFmpeg looks this function up by name; the program's own definition comes first (the
// build exports it from this executable, see CMakeLists.txt), so no device is ever
// opened and the decoder falls back to software at once.
extern "C" __attribute__((visibility("default"))) int av_hwdevice_ctx_create(void **device, int type,
                                                                              const char *name, void *options,
                                                                              int flags);
extern "C" int av_hwdevice_ctx_create(void **device, int, const char *, void *, int)
{
    if (device)
        *device = nullptr;
    return -ENOSYS; // AVERROR(ENOSYS): no such device here
}

namespace {

// FFmpeg writes its warnings straight to the terminal. Its log level is set through the
// library that the media backend loads; the backend is loaded here, before Qt would,
// to reach it (the same plugin is then used by Qt).
void quietFfmpeg()
{
    const QString plugin =
        QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/multimedia/libffmpegmediaplugin.so");
    void *handle = ::dlopen(QFile::encodeName(plugin).constData(), RTLD_LAZY | RTLD_LOCAL);
    if (!handle)
        return;
    using SetLevel = void (*)(int);
    if (auto setLevel = reinterpret_cast<SetLevel>(::dlsym(handle, "av_log_set_level")))
        setLevel(-8); // AV_LOG_QUIET
    // Kept open for the run: the backend's code and FFmpeg stay loaded anyway.
}

} // namespace

int main(int argc, char *argv[])
{
    quietFfmpeg();
    if (ProcessPreviewPlayer::isPlayerRequested(argc, argv))
        return PreviewPlayerDecoder::run(argc, argv);
    return LaunchVideoDecoder::run(argc, argv);
}
