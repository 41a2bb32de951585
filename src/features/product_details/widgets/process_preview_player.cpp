#include "features/product_details/widgets/process_preview_player.h"

#include "features/splash/widgets/process_launch_video_player.h"

#include <QCoreApplication>
#include <QProcess>

namespace {

PreviewMediaPlayers::Factory &factorySetting()
{
    static PreviewMediaPlayers::Factory factory;
    return factory;
}

} // namespace

PreviewMediaPlayer *PreviewMediaPlayers::create(const QUrl &source, Kind kind)
{
    if (const Factory &factory = factorySetting())
        return factory(source, kind);
    // The launch video's decoder program plays previews too.
    return new ProcessPreviewPlayer(ProcessLaunchVideoPlayer::decoderProgram(), source);
}

PreviewMediaPlayers::Factory PreviewMediaPlayers::setFactory(Factory factory)
{
    Factory previous = std::move(factorySetting());
    factorySetting() = std::move(factory);
    return previous;
}

ProcessPreviewPlayer::ProcessPreviewPlayer(const QString &program, const QUrl &source, QObject *parent)
    : PreviewMediaPlayer(parent), m_program(program), m_source(source)
{
}

ProcessPreviewPlayer::~ProcessPreviewPlayer()
{
    release();
}

bool ProcessPreviewPlayer::isPlayerRequested(int argc, char **argv)
{
    return argc >= 3 && qstrcmp(argv[1], kPlayerArgument) == 0;
}

void ProcessPreviewPlayer::load()
{
    // A process that cannot start may say so from inside start(): start on the next
    // turn of the event loop so the caller never hears back before load() returns.
    QMetaObject::invokeMethod(this, &ProcessPreviewPlayer::startProcess, Qt::QueuedConnection);
}

void ProcessPreviewPlayer::startProcess()
{
    if (m_released || m_process || m_failed)
        return;
    const QString scheme = m_source.scheme();
    // Only files on the web are played: a link never makes the decoder read a local file.
    if (m_program.isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        onProcessGone();
        return;
    }
    auto *process = new QProcess(this);
    m_process = process;
    process->setProgram(m_program);
    process->setArguments({QString::fromLatin1(kPlayerArgument), m_source.toString(QUrl::FullyEncoded)});
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    connect(process, &QProcess::readyReadStandardOutput, this, &ProcessPreviewPlayer::readReports);
    connect(process, &QProcess::errorOccurred, this, &ProcessPreviewPlayer::onProcessGone);
    connect(process, &QProcess::finished, this, &ProcessPreviewPlayer::onProcessGone);
    process->start();
    send(m_looping ? "loop 1" : "loop 0");
    send("load");
}

void ProcessPreviewPlayer::send(const QByteArray &command)
{
    if (m_process && !m_released && !m_failed)
        m_process->write(command + '\n');
}

void ProcessPreviewPlayer::readReports()
{
    while (m_process && !m_released && !m_failed) {
        if (m_pendingFrame.isValid()) {
            const qint64 size = qint64(m_pendingFrame.width()) * m_pendingFrame.height() * 4;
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

bool ProcessPreviewPlayer::readReport(const QByteArray &line)
{
    const QList<QByteArray> words = line.split(' ');
    const QByteArray &report = words.front();
    bool ok = true;
    const qint64 value = words.size() > 1 ? words[1].toLongLong(&ok) : 0;
    if (!ok || value < 0)
        return false;
    if (report == "loaded") {
        m_loaded = true;
        reportLater(&PreviewMediaPlayer::loaded);
    } else if (report == "completed") {
        reportLater(&PreviewMediaPlayer::completed);
    } else if (report == "error") {
        onProcessGone();
    } else if (report == "duration" && words.size() == 2) {
        m_duration = std::chrono::milliseconds(value);
        emit durationChanged();
    } else if (report == "position" && words.size() == 2) {
        m_position = std::chrono::milliseconds(value);
        emit positionChanged();
    } else if (report == "buffered" && words.size() == 2) {
        m_buffered = std::chrono::milliseconds(value);
        emit bufferedChanged();
    } else if (report == "playing" && words.size() == 2) {
        m_playing = value == 1;
        emit playingChanged();
    } else if (report == "frame" && words.size() == 4) {
        bool widthOk = false;
        bool heightOk = false;
        const int width = words[2].toInt(&widthOk);
        const int height = words[3].toInt(&heightOk);
        if (!widthOk || !heightOk || width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide)
            return false;
        m_pendingFrame = QSize(width, height);
        m_pendingPosition = std::chrono::milliseconds(value);
    } else {
        return false;
    }
    return true;
}

void ProcessPreviewPlayer::onProcessGone()
{
    // The decoder only ever ends because it was told to: anything else is a failure.
    if (m_released || m_failed)
        return;
    m_failed = true;
    m_playing = false;
    reportLater(&PreviewMediaPlayer::errorOccurred);
}

void ProcessPreviewPlayer::setLooping(bool looping)
{
    m_looping = looping;
    send(looping ? "loop 1" : "loop 0");
}

void ProcessPreviewPlayer::seek(std::chrono::milliseconds position)
{
    send("seek " + QByteArray::number(qint64(position.count())));
}

bool ProcessPreviewPlayer::play()
{
    if (m_released || m_failed)
        return false;
    if (!m_process)
        startProcess();
    send("play");
    return m_process != nullptr;
}

bool ProcessPreviewPlayer::pause()
{
    if (!m_process || m_released || m_failed)
        return false;
    send("pause");
    return true;
}

void ProcessPreviewPlayer::release()
{
    if (m_released)
        return;
    m_released = true;
    m_playing = false;
    QProcess *process = m_process;
    m_process = nullptr;
    if (!process)
        return;
    process->disconnect(this);
    // Ended at once, and the media backend with it. The process object outlives this
    // player until the end has been collected, so nobody waits for it.
    if (process->state() == QProcess::NotRunning) {
        process->deleteLater();
        return;
    }
    process->setParent(QCoreApplication::instance());
    connect(process, &QProcess::finished, process, &QObject::deleteLater);
    process->kill();
}
