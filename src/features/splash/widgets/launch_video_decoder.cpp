#include "features/splash/widgets/launch_video_decoder.h"

#include "features/splash/widgets/media_launch_video_player.h"
#include "features/splash/widgets/process_launch_video_player.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <deque>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The decoder's side: the media player, driven by the lines on standard input and
// reporting on standard output.
class DecoderRelay final : public QObject
{
public:
    explicit DecoderRelay(const QString &resourcePath)
        : m_player(resourcePath)
        , m_input(STDIN_FILENO, QSocketNotifier::Read)
        , m_output(STDOUT_FILENO, QSocketNotifier::Write)
    {
        // Written without blocking (see flush()), through a pipe as large as the system
        // lets us have: a whole picture per write where it can.
        ::fcntl(STDOUT_FILENO, F_SETFL, ::fcntl(STDOUT_FILENO, F_GETFL) | O_NONBLOCK);
        ::fcntl(STDOUT_FILENO, F_SETPIPE_SZ, kPipeSize);
        m_output.setEnabled(false);
        connect(&m_output, &QSocketNotifier::activated, this, &DecoderRelay::flush);
        connect(&m_input, &QSocketNotifier::activated, this, &DecoderRelay::readCommands);
        connect(&m_player, &LaunchVideoPlayer::loaded, this, [this] { writeReport("loaded\n"); });
        connect(&m_player, &LaunchVideoPlayer::completed, this, [this] { writeReport("completed\n"); });
        connect(&m_player, &LaunchVideoPlayer::errorOccurred, this, [this] { writeReport("error\n"); });
        connect(&m_player, &LaunchVideoPlayer::frameChanged, this, &DecoderRelay::writeFrame);
    }

private:
    void readCommands()
    {
        char chunk[512];
        const ssize_t got = ::read(STDIN_FILENO, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            return;
        if (got <= 0) {
            // The program let go of its end (or is gone): so is the video.
            end();
            return;
        }
        m_pending.append(chunk, got);
        qsizetype newline = 0;
        while ((newline = m_pending.indexOf('\n')) >= 0) {
            const QByteArray line = m_pending.left(newline).trimmed();
            m_pending.remove(0, newline + 1);
            follow(line);
        }
    }

    void follow(const QByteArray &line)
    {
        const QList<QByteArray> words = line.split(' ');
        const QByteArray &command = words.front();
        const QByteArray argument = words.value(1);
        if (command == "load")
            m_player.load();
        else if (command == "loop")
            m_player.setLooping(argument == "1");
        else if (command == "seek")
            m_player.seek(std::chrono::milliseconds(argument.toLongLong()));
        else if (command == "play" && !m_player.play())
            writeReport("error\n");
        else if (command == "pause" && !m_player.pause())
            writeReport("error\n");
    }

    void writeFrame()
    {
        QImage frame = m_player.currentFrame();
        if (frame.isNull() || frame.width() > ProcessLaunchVideoPlayer::kMaxSide
            || frame.height() > ProcessLaunchVideoPlayer::kMaxSide)
            return;
        if (frame.format() != QImage::Format_RGB32)
            frame = frame.convertToFormat(QImage::Format_RGB32);
        QByteArray message = "frame " + QByteArray::number(qint64(m_player.position().count())) + ' '
                             + QByteArray::number(frame.width()) + ' ' + QByteArray::number(frame.height()) + '\n';
        // An RGB32 line is a whole number of 32-bit words: no padding between lines.
        message.append(reinterpret_cast<const char *>(frame.constBits()), frame.sizeInBytes());
        // A frame the program has not begun to take is stale once a newer one is here:
        // the video keeps its pace and the program always gets the latest picture.
        if (m_queue.size() > 1 && m_queue.back().isFrame)
            m_queue.back().bytes = std::move(message);
        else
            m_queue.push_back({std::move(message), true});
        flush();
    }

    void writeReport(const char *line)
    {
        m_queue.push_back({QByteArray(line), false});
        flush();
    }

    // Writes what the pipe takes now; the rest goes when it has room again, so the
    // player here never waits for the program.
    void flush()
    {
        while (!m_queue.empty()) {
            const QByteArray &bytes = m_queue.front().bytes;
            const qsizetype left = bytes.size() - m_sent;
            const ssize_t written = ::write(STDOUT_FILENO, bytes.constData() + m_sent, size_t(left));
            if (written < 0 && errno == EINTR)
                continue;
            if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                m_output.setEnabled(true);
                return;
            }
            if (written <= 0) {
                end();
                return;
            }
            m_sent += written;
            if (m_sent == bytes.size()) {
                m_queue.pop_front();
                m_sent = 0;
            }
        }
        m_output.setEnabled(false);
    }

    void end()
    {
        m_input.setEnabled(false);
        m_output.setEnabled(false);
        m_player.release();
        QCoreApplication::quit();
    }

    struct Message
    {
        QByteArray bytes;
        bool isFrame = false;
    };
    static constexpr int kPipeSize = 1 << 20;

    MediaLaunchVideoPlayer m_player;
    QSocketNotifier m_input;
    QSocketNotifier m_output;
    QByteArray m_pending;
    // What is still to go out, oldest first; the front is being written (m_sent bytes
    // of it are out).
    std::deque<Message> m_queue;
    qsizetype m_sent = 0;
};

} // namespace

int LaunchVideoDecoder::run(int argc, char **argv)
{
    // The FFmpeg media backend decodes the video with what Debian installs.
    qputenv("QT_MEDIA_BACKEND", "ffmpeg");
    // Nothing is shown from here: no display server, no graphics context.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The same names as the program: the playable copy of the video is kept in the
    // program's cache folder.
    QCoreApplication::setApplicationName(QStringLiteral("Qorvel"));
    QCoreApplication::setOrganizationName(QStringLiteral("Qorvel"));
    if (!ProcessLaunchVideoPlayer::isDecoderRequested(argc, argv))
        return 2;
    QGuiApplication app(argc, argv);
    DecoderRelay relay(QString::fromLocal8Bit(argv[2]));
    return app.exec();
}
