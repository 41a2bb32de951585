/*
 * Plays the launch video through a DecoderSession, which runs the decoder program given
 * `kDecoderArgument` and the resource path. This class holds no playback state of its own: the
 * calls go to the session, and the session's signals come out as this player's.
 */
#include "features/splash/widgets/process_launch_video_player.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

ProcessLaunchVideoPlayer::ProcessLaunchVideoPlayer(const QString &program, const QString &resourcePath,
                                                   QObject *parent)
    : LaunchVideoPlayer(parent)
    , m_session(std::make_unique<DecoderSession>(
          DecoderSession::Options{.program = program,
                                  .arguments = {QString::fromLatin1(kDecoderArgument), resourcePath},
                                  .report = {}}))
{
    // Signal joined to signal, so whoever listens to a LaunchVideoPlayer hears the session without
    // knowing of it.
    connect(m_session.get(), &DecoderSession::loaded, this, &LaunchVideoPlayer::loaded);
    connect(m_session.get(), &DecoderSession::completed, this, &LaunchVideoPlayer::completed);
    connect(m_session.get(), &DecoderSession::errorOccurred, this, &LaunchVideoPlayer::errorOccurred);
    connect(m_session.get(), &DecoderSession::frameChanged, this, &LaunchVideoPlayer::frameChanged);
}

ProcessLaunchVideoPlayer::~ProcessLaunchVideoPlayer()
{
    // Ended here by hand: left to the member's own destruction it would go after this body, and
    // the trim would run with the pictures still held.
    m_session.reset();
#if defined(__GLIBC__)
    // The pictures that came through are freed now; the allocator gives their room back
    // rather than keep it for the rest of the run.
    malloc_trim(0);
#endif
}

bool ProcessLaunchVideoPlayer::isDecoderRequested(int argc, char **argv)
{
    return DecoderSession::isRequested(argc, argv, kDecoderArgument);
}

#include "moc_process_launch_video_player.cpp"
