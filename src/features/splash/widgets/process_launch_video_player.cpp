#include "features/splash/widgets/process_launch_video_player.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

QString &decoderProgramSetting()
{
    static QString program;
    return program;
}

} // namespace

ProcessLaunchVideoPlayer::ProcessLaunchVideoPlayer(const QString &program, const QString &resourcePath,
                                                   QObject *parent)
    : LaunchVideoPlayer(parent)
    , m_program(program)
    , m_resourcePath(resourcePath)
    , m_decoder({.report = [this](const QList<QByteArray> &words) { return readReport(words); },
                 .frame =
                     [this](const QImage &frame, std::chrono::milliseconds position) {
                         m_frame = frame;
                         m_position = position;
                         emit frameChanged();
                     },
                 .failed = [this] { reportError(); }})
{
}

ProcessLaunchVideoPlayer::~ProcessLaunchVideoPlayer()
{
    release();
    m_frame = QImage();
#if defined(__GLIBC__)
    // The pictures that came through are freed now; the allocator gives their room back
    // rather than keep it for the rest of the run.
    malloc_trim(0);
#endif
}

qint64 ProcessLaunchVideoPlayer::decoderProcessId() const
{
    return m_decoder.processId();
}

void ProcessLaunchVideoPlayer::setDecoderProgram(const QString &program)
{
    decoderProgramSetting() = program;
}

QString ProcessLaunchVideoPlayer::decoderProgram()
{
    return decoderProgramSetting();
}

bool ProcessLaunchVideoPlayer::isDecoderRequested(int argc, char **argv)
{
    return argc >= 3 && qstrcmp(argv[1], kDecoderArgument) == 0;
}

void ProcessLaunchVideoPlayer::load()
{
    // A process that cannot start may say so from inside start(): start on the next
    // turn of the event loop so the caller never hears back before load() returns.
    QMetaObject::invokeMethod(this, &ProcessLaunchVideoPlayer::startProcess, Qt::QueuedConnection);
}

void ProcessLaunchVideoPlayer::startProcess()
{
    if (m_released || m_decoder.hasProcess() || m_decoder.hasFailed())
        return;
    if (m_program.isEmpty()) {
        reportError();
        return;
    }
    m_decoder.start(m_program, {QString::fromLatin1(kDecoderArgument), m_resourcePath});
    m_decoder.send("load");
}

bool ProcessLaunchVideoPlayer::readReport(const QList<QByteArray> &words)
{
    const QByteArray &report = words.front();
    if (report == "loaded")
        this->report(&LaunchVideoPlayer::loaded);
    else if (report == "completed")
        this->report(&LaunchVideoPlayer::completed);
    else if (report == "error")
        m_decoder.fail();
    else
        return false;
    return true;
}

void ProcessLaunchVideoPlayer::reportError()
{
    report(&LaunchVideoPlayer::errorOccurred);
}

void ProcessLaunchVideoPlayer::report(void (LaunchVideoPlayer::*signal)())
{
    if (m_released)
        return;
    // Queued, like the in-process player's reports: a listener may drop this player
    // from its reaction.
    QMetaObject::invokeMethod(
        this,
        [this, signal] {
            if (!m_released)
                emit(this->*signal)();
        },
        Qt::QueuedConnection);
}

void ProcessLaunchVideoPlayer::setLooping(bool looping)
{
    m_decoder.send(looping ? "loop 1" : "loop 0");
}

void ProcessLaunchVideoPlayer::seek(std::chrono::milliseconds position)
{
    m_decoder.send("seek " + QByteArray::number(qint64(position.count())));
}

bool ProcessLaunchVideoPlayer::play()
{
    if (!m_decoder.hasProcess() || m_released || m_decoder.hasFailed())
        return false;
    m_decoder.send("play");
    return true;
}

bool ProcessLaunchVideoPlayer::pause()
{
    if (!m_decoder.hasProcess() || m_released || m_decoder.hasFailed())
        return false;
    m_decoder.send("pause");
    return true;
}

std::chrono::milliseconds ProcessLaunchVideoPlayer::position() const
{
    return m_position;
}

QImage ProcessLaunchVideoPlayer::currentFrame() const
{
    return m_frame;
}

void ProcessLaunchVideoPlayer::release()
{
    if (m_released)
        return;
    m_released = true;
    m_decoder.stop();
}
