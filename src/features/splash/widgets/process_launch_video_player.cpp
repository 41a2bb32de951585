#include "features/splash/widgets/process_launch_video_player.h"

#include <QCoreApplication>
#include <QProcess>

#include <cerrno>
#include <unistd.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

QString &decoderProgramSetting()
{
    static QString program;
    return program;
}

qint64 frameBytes(QSize size)
{
    return qint64(size.width()) * size.height() * 4;
}

} // namespace

ProcessLaunchVideoPlayer::ProcessLaunchVideoPlayer(const QString &program, const QString &resourcePath,
                                                   QObject *parent)
    : LaunchVideoPlayer(parent)
    , m_program(program)
    , m_resourcePath(resourcePath)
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
    return m_process ? m_process->processId() : 0;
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
    if (m_released || m_process || m_failed)
        return;
    if (m_program.isEmpty()) {
        reportError();
        return;
    }
    auto *process = new QProcess(this);
    m_process = process;
    process->setProgram(m_program);
    process->setArguments({QString::fromLatin1(kDecoderArgument), m_resourcePath});
    // Its complaints (a codec's warnings) go where the program's own would.
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    connect(process, &QProcess::readyReadStandardOutput, this, &ProcessLaunchVideoPlayer::readReports);
    connect(process, &QProcess::errorOccurred, this, &ProcessLaunchVideoPlayer::onProcessGone);
    connect(process, &QProcess::finished, this, &ProcessLaunchVideoPlayer::onProcessGone);
    process->start();
    send("load");
}

void ProcessLaunchVideoPlayer::send(const QByteArray &command)
{
    if (m_process && !m_released && !m_failed)
        m_process->write(command + '\n');
}

void ProcessLaunchVideoPlayer::readReports()
{
    while (m_process && !m_released && !m_failed) {
        if (m_pendingFrame.isValid()) {
            const qint64 size = frameBytes(m_pendingFrame);
            if (m_process->bytesAvailable() < size)
                return;
            QImage frame(m_pendingFrame, QImage::Format_RGB32);
            if (frame.isNull() || frame.bytesPerLine() != m_pendingFrame.width() * 4
                || m_process->read(reinterpret_cast<char *>(frame.bits()), size) != size) {
                onProcessGone();
                return;
            }
            m_pendingFrame = QSize();
            m_frame = frame;
            m_position = m_pendingPosition;
            emit frameChanged();
            continue;
        }
        if (!m_process->canReadLine())
            return;
        if (!readReport(m_process->readLine().trimmed())) {
            onProcessGone();
            return;
        }
    }
}

bool ProcessLaunchVideoPlayer::readReport(const QByteArray &line)
{
    const QList<QByteArray> words = line.split(' ');
    const QByteArray &report = words.front();
    if (report == "loaded") {
        this->report(&LaunchVideoPlayer::loaded);
    } else if (report == "completed") {
        this->report(&LaunchVideoPlayer::completed);
    } else if (report == "error") {
        onProcessGone();
    } else if (report == "frame" && words.size() == 4) {
        bool positionOk = false;
        bool widthOk = false;
        bool heightOk = false;
        const qint64 position = words[1].toLongLong(&positionOk);
        const int width = words[2].toInt(&widthOk);
        const int height = words[3].toInt(&heightOk);
        if (!positionOk || !widthOk || !heightOk || width <= 0 || height <= 0 || width > kMaxSide
            || height > kMaxSide)
            return false;
        m_pendingFrame = QSize(width, height);
        m_pendingPosition = std::chrono::milliseconds(position);
    } else {
        return false;
    }
    return true;
}

void ProcessLaunchVideoPlayer::onProcessGone()
{
    // The decoder only ever ends because it was told to: anything else is a failure.
    if (m_released || m_failed)
        return;
    m_failed = true;
    reportError();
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
    send(looping ? "loop 1" : "loop 0");
}

void ProcessLaunchVideoPlayer::seek(std::chrono::milliseconds position)
{
    send("seek " + QByteArray::number(qint64(position.count())));
}

bool ProcessLaunchVideoPlayer::play()
{
    if (!m_process || m_released || m_failed)
        return false;
    send("play");
    return true;
}

bool ProcessLaunchVideoPlayer::pause()
{
    if (!m_process || m_released || m_failed)
        return false;
    send("pause");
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
    QProcess *process = m_process;
    m_process = nullptr;
    if (!process)
        return;
    process->disconnect(this);
    // Ended at once, and with it the media backend and all it holds. The process object
    // outlives this player until the end has been collected, so nobody waits for it.
    if (process->state() == QProcess::NotRunning) {
        process->deleteLater();
        return;
    }
    process->setParent(QCoreApplication::instance());
    connect(process, &QProcess::finished, process, &QObject::deleteLater);
    process->kill();
}
