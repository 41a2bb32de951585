#include "features/product_details/widgets/preview_player_decoder.h"

#include "features/product_details/widgets/media_preview_player.h"
#include "features/product_details/widgets/process_preview_player.h"

#include <QGuiApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <deque>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The player, driven by the lines on standard input and reporting on standard output.
// Output never blocks the player: what the pipe cannot take now waits in a queue, and a
// picture not yet begun is replaced by a newer one.
class PreviewRelay final : public QObject
{
public:
    explicit PreviewRelay(const QUrl &source)
        : m_player(source), m_input(STDIN_FILENO, QSocketNotifier::Read), m_output(STDOUT_FILENO, QSocketNotifier::Write)
    {
        ::fcntl(STDOUT_FILENO, F_SETFL, ::fcntl(STDOUT_FILENO, F_GETFL) | O_NONBLOCK);
        ::fcntl(STDOUT_FILENO, F_SETPIPE_SZ, kPipeSize);
        m_output.setEnabled(false);
        connect(&m_output, &QSocketNotifier::activated, this, &PreviewRelay::flush);
        connect(&m_input, &QSocketNotifier::activated, this, &PreviewRelay::readCommands);
        connect(&m_player, &PreviewMediaPlayer::loaded, this, [this] { writeReport("loaded"); });
        connect(&m_player, &PreviewMediaPlayer::completed, this, [this] { writeReport("completed"); });
        connect(&m_player, &PreviewMediaPlayer::errorOccurred, this, [this] { writeReport("error"); });
        connect(&m_player, &PreviewMediaPlayer::durationChanged, this,
                [this] { writeReport("duration " + QByteArray::number(qint64(m_player.duration().count()))); });
        connect(&m_player, &PreviewMediaPlayer::positionChanged, this,
                [this] { writeReport("position " + QByteArray::number(qint64(m_player.position().count()))); });
        connect(&m_player, &PreviewMediaPlayer::bufferedChanged, this,
                [this] { writeReport("buffered " + QByteArray::number(qint64(m_player.buffered().count()))); });
        connect(&m_player, &PreviewMediaPlayer::playingChanged, this,
                [this] { writeReport(m_player.isPlaying() ? "playing 1" : "playing 0"); });
        connect(&m_player, &PreviewMediaPlayer::frameChanged, this, &PreviewRelay::writeFrame);
    }

private:
    void readCommands()
    {
        char chunk[512];
        const ssize_t got = ::read(STDIN_FILENO, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            return;
        if (got <= 0) {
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
            writeReport("error");
        else if (command == "pause" && !m_player.pause())
            writeReport("error");
    }

    void writeFrame()
    {
        QImage frame = m_player.currentFrame();
        if (frame.isNull() || frame.width() > ProcessPreviewPlayer::kMaxSide
            || frame.height() > ProcessPreviewPlayer::kMaxSide)
            return;
        // A preview is shown in a dialog or at most a screen wide: a larger picture would
        // only fill the pipe.
        if (frame.width() > kMaxWidth)
            frame = frame.scaledToWidth(kMaxWidth, Qt::SmoothTransformation);
        if (frame.format() != QImage::Format_RGB32)
            frame = frame.convertToFormat(QImage::Format_RGB32);
        QByteArray message = "frame " + QByteArray::number(qint64(m_player.position().count())) + ' '
                             + QByteArray::number(frame.width()) + ' ' + QByteArray::number(frame.height()) + '\n';
        message.append(reinterpret_cast<const char *>(frame.constBits()), frame.sizeInBytes());
        if (m_queue.size() > 1 && m_queue.back().isFrame)
            m_queue.back().bytes = std::move(message);
        else
            m_queue.push_back({std::move(message), true});
        flush();
    }

    void writeReport(const QByteArray &line)
    {
        m_queue.push_back({line + '\n', false});
        flush();
    }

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
    static constexpr int kMaxWidth = 1280;

    MediaPreviewPlayer m_player;
    QSocketNotifier m_input;
    QSocketNotifier m_output;
    QByteArray m_pending;
    std::deque<Message> m_queue;
    qsizetype m_sent = 0;
};

} // namespace

int PreviewPlayerDecoder::run(int argc, char **argv)
{
    qputenv("QT_MEDIA_BACKEND", "ffmpeg");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication::setApplicationName(QStringLiteral("Qorvel"));
    QCoreApplication::setOrganizationName(QStringLiteral("Qorvel"));
    if (!ProcessPreviewPlayer::isPlayerRequested(argc, argv))
        return 2;
    const QUrl source(QString::fromLocal8Bit(argv[2]), QUrl::StrictMode);
    if (!source.isValid() || (source.scheme() != QLatin1String("http") && source.scheme() != QLatin1String("https")))
        return 2;
    QGuiApplication app(argc, argv);
    PreviewRelay relay(source);
    return app.exec();
}
