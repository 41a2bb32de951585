/*
 * Carries commands one way and reports and pictures the other between the program and its decoder
 * process. On the program's side, the child's output is read as lines, and a "frame" line switches
 * the reader to raw picture bytes until that picture is complete. On the decoder's side, input is
 * cut into command lines, and output goes through a queue that is drained whenever the pipe has
 * room. Failing and stopping are both final for a DecoderProcess: after either, it neither starts,
 * sends nor reads again.
 */
#include "helper/decoder_pipe.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QProcess>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

// As large a pipe as the system lets us have: a whole picture per write where it can.
constexpr int kPipeSize = 1 << 20;

} // namespace

DecoderProcess::DecoderProcess(Handlers handlers, QObject *parent) : QObject(parent), m_handlers(std::move(handlers))
{
}

// Stopping first hands a running process over to the application object; left as a child, it would
// be destroyed here, and QProcess waits for its process when destroyed.
DecoderProcess::~DecoderProcess()
{
    stop();
}

qint64 DecoderProcess::processId() const
{
    return m_process ? m_process->processId() : 0;
}

void DecoderProcess::start(const QString &program, const QStringList &arguments)
{
    // One object runs one process at most: a second start, or one after a failure or a stop, is
    // ignored.
    if (m_process || m_stopped || m_failed)
        return;
    auto *process = new QProcess(this);
    m_process = process;
    process->setProgram(program);
    process->setArguments(arguments);
    // Its complaints (a codec's warnings) go where the program's own would.
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Connected before start(), so a failure reported from inside it is not missed.
    connect(process, &QProcess::readyReadStandardOutput, this, &DecoderProcess::readReports);
    connect(process, &QProcess::errorOccurred, this, &DecoderProcess::fail);
    // A crash can raise both errorOccurred and finished; fail() lets only the first through.
    connect(process, &QProcess::finished, this, &DecoderProcess::fail);
    process->start();
}

void DecoderProcess::send(const QByteArray &command)
{
    // QProcess buffers what is written, so a command may follow start() directly. Commands outside
    // the open state are dropped, not kept for later.
    if (isOpen())
        m_process->write(command + '\n');
}

void DecoderProcess::fail()
{
    if (m_stopped || m_failed)
        return;
    // Set before the handler runs, so that a handler calling back in finds the decoder closed. The
    // process itself is left for stop() to end.
    m_failed = true;
    if (m_handlers.failed)
        m_handlers.failed();
}

void DecoderProcess::readReports()
{
    // Checked again on every turn, because a handler called below may have stopped or failed the
    // decoder.
    while (isOpen()) {
        if (m_pendingFrame.isValid()) {
            // Four bytes a pixel: 1280 by 720 needs 3,686,400 bytes. Until all are there the
            // header stays in m_pendingFrame, and the next output signal resumes at this point.
            const qint64 size = qint64(m_pendingFrame.width()) * m_pendingFrame.height() * 4;
            if (m_process->bytesAvailable() < size)
                return;
            QImage frame(m_pendingFrame, QImage::Format_RGB32);
            // The single read below fills the whole image, which works only if its lines have no
            // padding. The image is null when its memory could not be had.
            if (frame.isNull() || frame.bytesPerLine() != m_pendingFrame.width() * 4
                || m_process->read(reinterpret_cast<char *>(frame.bits()), size) != size) {
                fail();
                return;
            }
            // Cleared before the handler is called, so the bytes after the picture are taken as a
            // line again.
            m_pendingFrame = QSize();
            if (m_handlers.frame)
                m_handlers.frame(frame, m_pendingPosition);
            continue;
        }
        // An unfinished line stays in the process's buffer until the rest arrives.
        if (!m_process->canReadLine())
            return;
        if (!readLine(m_process->readLine().trimmed())) {
            fail();
            return;
        }
    }
}

bool DecoderProcess::readLine(const QByteArray &line)
{
    const QList<QByteArray> words = line.split(' ');
    // split() gives at least one word even for an empty line, so front() is valid. Without a
    // report handler, any line other than a picture header counts as senseless.
    if (words.front() != "frame")
        return m_handlers.report && m_handlers.report(words);
    if (words.size() != 4)
        return false;
    bool positionOk = false;
    bool widthOk = false;
    bool heightOk = false;
    const qint64 position = words[1].toLongLong(&positionOk);
    const int width = words[2].toInt(&widthOk);
    const int height = words[3].toInt(&heightOk);
    // The limit on both sides also bounds the memory one header can ask for: 8192 * 8192 * 4
    // bytes, or 256 MiB.
    if (!positionOk || position < 0 || !widthOk || !heightOk || width <= 0 || height <= 0
        || width > DecoderPipe::kMaxSide || height > DecoderPipe::kMaxSide)
        return false;
    m_pendingFrame = QSize(width, height);
    m_pendingPosition = std::chrono::milliseconds(position);
    return true;
}

void DecoderProcess::stop()
{
    if (m_stopped)
        return;
    m_stopped = true;
    QProcess *process = m_process;
    m_process = nullptr;
    if (!process)
        return;
    // Cut off before the kill, or the end it causes would be taken for a failure.
    process->disconnect(this);
    // The process object outlives this one until the end has been collected, so nobody
    // waits for it.
    if (process->state() == QProcess::NotRunning) {
        // Deleted later rather than now, since stop() may be running inside one of this process's
        // own signals.
        process->deleteLater();
        return;
    }
    process->setParent(QCoreApplication::instance());
    connect(process, &QProcess::finished, process, &QObject::deleteLater);
    process->kill();
}

void DecoderStdio::prepareProgram()
{
    // Both variables are read while Qt sets up its platform and media backend, so setting them
    // afterwards would have no effect.
    qputenv("QT_MEDIA_BACKEND", "ffmpeg");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication::setApplicationName(QStringLiteral("Qorvel"));
    QCoreApplication::setOrganizationName(QStringLiteral("Qorvel"));
    // The media backend lists its codecs and its attempts at hardware decoding in plain
    // debug lines; a failure that matters reaches the program as an error report.
    // QT_LOGGING_RULES, applied after these, brings them back.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.multimedia.*=false\n"
                                                    "default.debug=false\n"));
}

DecoderStdio::DecoderStdio(QObject *parent)
    : QObject(parent), m_input(STDIN_FILENO, QSocketNotifier::Read), m_output(STDOUT_FILENO, QSocketNotifier::Write)
{
    // Written without blocking (see flush()).
    ::fcntl(STDOUT_FILENO, F_SETFL, ::fcntl(STDOUT_FILENO, F_GETFL) | O_NONBLOCK);
    ::fcntl(STDOUT_FILENO, F_SETPIPE_SZ, kPipeSize);
    // A pipe with room is writable all the time, so the notifier is on only while output waits;
    // otherwise it would fire without pause.
    m_output.setEnabled(false);
    connect(&m_output, &QSocketNotifier::activated, this, &DecoderStdio::flush);
    connect(&m_input, &QSocketNotifier::activated, this, &DecoderStdio::readCommands);
}

void DecoderStdio::readCommands()
{
    char chunk[512];
    const ssize_t got = ::read(STDIN_FILENO, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR)
        return;
    // Zero means the other side closed its end. Other read errors are treated the same way.
    if (got <= 0) {
        end();
        return;
    }
    m_pending.append(chunk, got);
    qsizetype newline = 0;
    // One read can hold several commands or part of one: "play\npau" emits "play" and keeps "pau"
    // for the next read.
    while ((newline = m_pending.indexOf('\n')) >= 0) {
        const QByteArray line = m_pending.left(newline).trimmed();
        m_pending.remove(0, newline + 1);
        emit commandReceived(line);
    }
}

void DecoderStdio::writeFrame(QImage frame, std::chrono::milliseconds position, int maxWidth)
{
    // The limit applies to the picture as it came, before any scaling.
    if (frame.isNull() || frame.width() > DecoderPipe::kMaxSide || frame.height() > DecoderPipe::kMaxSide)
        return;
    // Keeps the proportions: 1920 by 1080 with a maxWidth of 960 becomes 960 by 540. The format is
    // settled afterwards, because scaling may change it.
    if (maxWidth > 0 && frame.width() > maxWidth)
        frame = frame.scaledToWidth(maxWidth, Qt::SmoothTransformation);
    if (frame.format() != QImage::Format_RGB32)
        frame = frame.convertToFormat(QImage::Format_RGB32);
    QByteArray message = "frame " + QByteArray::number(qint64(position.count())) + ' '
                         + QByteArray::number(frame.width()) + ' ' + QByteArray::number(frame.height()) + '\n';
    // An RGB32 line is a whole number of 32-bit words: no padding between lines.
    message.append(reinterpret_cast<const char *>(frame.constBits()), frame.sizeInBytes());
    // The front may be partly written, so it is never replaced, hence the size check. Only a
    // picture at the very back gives way: with A being sent and B waiting, C replaces B, but after
    // a waiting report C is appended, which keeps reports in order.
    if (m_queue.size() > 1 && m_queue.back().isFrame)
        m_queue.back().bytes = std::move(message);
    else
        m_queue.push_back({std::move(message), true});
    flush();
}

void DecoderStdio::writeReport(const QByteArray &line)
{
    m_queue.push_back({line + '\n', false});
    flush();
}

// Writes what the pipe takes now; the rest goes when it has room again, so the player
// never waits for the program.
void DecoderStdio::flush()
{
    while (!m_queue.empty()) {
        const QByteArray &bytes = m_queue.front().bytes;
        const qsizetype left = bytes.size() - m_sent;
        const ssize_t written = ::write(STDOUT_FILENO, bytes.constData() + m_sent, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        // The pipe is full: the notifier calls flush() again once there is room, and m_sent
        // remembers where to go on.
        if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            m_output.setEnabled(true);
            return;
        }
        // Every message holds at least its line end, so a write of zero bytes is no normal outcome
        // either.
        if (written <= 0) {
            end();
            return;
        }
        m_sent += written;
        // m_sent belongs to the front message and has to go back to zero together with its
        // removal.
        if (m_sent == bytes.size()) {
            m_queue.pop_front();
            m_sent = 0;
        }
    }
    m_output.setEnabled(false);
}

void DecoderStdio::end()
{
    // Input at its end stays readable, so a notifier left on would report the end over and over.
    m_input.setEnabled(false);
    m_output.setEnabled(false);
    emit ended();
}

#include "moc_decoder_pipe.cpp"
