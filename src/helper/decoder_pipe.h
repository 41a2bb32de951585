#pragma once
#include <QByteArray>
#include <QCoreApplication>
#include <QImage>
#include <QList>
#include <QObject>
#include <QSize>
#include <QSocketNotifier>
#include <QStringList>

#include <chrono>
#include <deque>
#include <functional>

class QProcess;

// The two ends of the pipe between the shop program and its decoder program (the
// process that plays the launch video and the previews with the media libraries the
// shop program never loads).
//
// The decoder speaks lines. To it: commands such as "load", "loop 0|1", "seek MS",
// "play", "pause"; the end of its input ends it. From it: reports, one a line, and
// "frame POSITION_MS WIDTH HEIGHT" followed by WIDTH*HEIGHT*4 bytes of an RGB32 picture.
namespace DecoderPipe {
// Pictures larger than this on either side are taken as a garbled stream.
inline constexpr int kMaxSide = 8192;
} // namespace DecoderPipe

// The program's end: the decoder process, the commands sent to it and the reports and
// pictures read from it. The decoder only ever ends because it was told to: an end of
// any other kind, like a stream that makes no sense, is a failure.
class DecoderProcess final : public QObject
{
    Q_OBJECT
public:
    struct Handlers
    {
        // A report other than a picture, split at its spaces; false when it makes no sense.
        std::function<bool(const QList<QByteArray> &words)> report;
        std::function<void(const QImage &frame, std::chrono::milliseconds position)> frame;
        // Told once, the first time the decoder fails (see fail()).
        std::function<void()> failed;
    };

    explicit DecoderProcess(Handlers handlers, QObject *parent = nullptr);
    ~DecoderProcess() override;

    // Starts `program` with `arguments`; a process that cannot start fails.
    void start(const QString &program, const QStringList &arguments);
    // Sends one command line while the decoder runs and has not failed.
    void send(const QByteArray &command);
    // Takes the decoder as failed: nothing more is sent or read, and Handlers::failed is
    // told unless it was already, or the decoder was stopped.
    void fail();
    // Ends the process at once, and with it the media backend and all it holds. Nothing
    // is reported afterwards.
    void stop();

    // Whether a process was started and has not been stopped.
    bool hasProcess() const { return m_process != nullptr; }
    bool hasFailed() const { return m_failed; }
    bool isStopped() const { return m_stopped; }
    // The process's id while it runs; 0 before it has started and after stop().
    qint64 processId() const;

private:
    void readReports();
    bool readLine(const QByteArray &line);
    bool isOpen() const { return m_process && !m_stopped && !m_failed; }

    Handlers m_handlers;
    QProcess *m_process = nullptr;
    // A picture whose header has been read and whose bytes are still coming.
    QSize m_pendingFrame;
    std::chrono::milliseconds m_pendingPosition{0};
    bool m_failed = false;
    bool m_stopped = false;
};

// The decoder's end: commands read from standard input, reports and pictures written to
// standard output. Output never blocks the player: what the pipe cannot take now waits
// in a queue, and a picture the program has not begun to take is replaced by a newer
// one, so the video keeps its pace and the program always gets the latest picture.
class DecoderStdio final : public QObject
{
    Q_OBJECT
public:
    explicit DecoderStdio(QObject *parent = nullptr);

    // One report line (without its line end).
    void writeReport(const QByteArray &line);
    // A picture at `position`; one larger than DecoderPipe::kMaxSide on either side is
    // dropped, and one wider than `maxWidth` (when above 0) is scaled down to it first.
    void writeFrame(QImage frame, std::chrono::milliseconds position, int maxWidth = 0);

    // Follows a command line on `player` (any player with load(), setLooping(), seek(),
    // play() and pause()): a refused play or pause is reported as "error".
    template<typename Player>
    void follow(Player &player, const QByteArray &line)
    {
        const QList<QByteArray> words = line.split(' ');
        const QByteArray &command = words.front();
        const QByteArray argument = words.value(1);
        if (command == "load")
            player.load();
        else if (command == "loop")
            player.setLooping(argument == "1");
        else if (command == "seek")
            player.seek(std::chrono::milliseconds(argument.toLongLong()));
        else if (command == "play" && !player.play())
            writeReport("error");
        else if (command == "pause" && !player.pause())
            writeReport("error");
    }

    // The decoder's side of one player: follows the program's commands on `player`,
    // releases it and ends the decoder when the program lets go, and reports the player's
    // loaded(), completed(), errorOccurred() and pictures (wider ones scaled down to
    // `maxWidth` when above 0). Both live until the decoder ends.
    template<typename Player>
    void relay(Player &player, int maxWidth = 0)
    {
        connect(this, &DecoderStdio::commandReceived, this, [this, &player](const QByteArray &line) { follow(player, line); });
        connect(this, &DecoderStdio::ended, this, [&player] {
            player.release();
            QCoreApplication::quit();
        });
        connect(&player, &Player::loaded, this, [this] { writeReport("loaded"); });
        connect(&player, &Player::completed, this, [this] { writeReport("completed"); });
        connect(&player, &Player::errorOccurred, this, [this] { writeReport("error"); });
        connect(&player, &Player::frameChanged, this,
                [this, &player, maxWidth] { writeFrame(player.currentFrame(), player.position(), maxWidth); });
    }

    // What a decoder program sets before its application object exists: the media
    // backend that decodes with what Debian installs, no display, the program's names
    // (its cache folder holds the playable copy of the launch video), and quiet media
    // libraries (their lines would reach the program's terminal).
    static void prepareProgram();

signals:
    // One command line, trimmed.
    void commandReceived(const QByteArray &line);
    // The program let go of its end (or is gone): the decoder should end too.
    void ended();

private:
    void readCommands();
    void flush();
    void end();

    struct Message
    {
        QByteArray bytes;
        bool isFrame = false;
    };

    QSocketNotifier m_input;
    QSocketNotifier m_output;
    QByteArray m_pending;
    // What is still to go out, oldest first; the front is being written (m_sent bytes
    // of it are out).
    std::deque<Message> m_queue;
    qsizetype m_sent = 0;
};
