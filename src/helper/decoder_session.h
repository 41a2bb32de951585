#pragma once
#include "helper/decoder_pipe.h"

#include <QImage>
#include <QObject>
#include <QStringList>

#include <chrono>
#include <functional>

// The program's side of one player in the decoder program, shared by the launch video
// and the previews: it starts the decoder (on the next turn of the event loop after
// load(), or at once on play()), sends it the commands, keeps the latest picture and its
// position, and passes the decoder's reports on from the event loop, so that a listener
// may drop the player from its reaction. Nothing is reported after release(), which
// ends the decoder and with it the media backend and all it holds.
//
// The decoder speaks lines (see DecoderPipe). To it: "loop 0|1" and "load" at the start,
// then "loop 0|1", "seek MS", "play", "pause"; the end of its input ends it. From it:
// "loaded", "completed", "error", the player's own reports, and pictures.
class DecoderSession final : public QObject
{
    Q_OBJECT
public:
    struct Options
    {
        // The decoder program and what it is started with; none fails at the start.
        QString program;
        QStringList arguments;
        // A report other than "loaded", "completed" and "error", split at its spaces;
        // false when it makes no sense (the decoder then counts as failed).
        std::function<bool(const QList<QByteArray> &words)> report;
    };

    explicit DecoderSession(Options options, QObject *parent = nullptr);
    ~DecoderSession() override;

    void load();
    // Remembered, and sent to a running decoder.
    void setLooping(bool looping);
    void seek(std::chrono::milliseconds position);
    // Starts the decoder if it has not been; false once it has failed or been released.
    bool play();
    // False unless the decoder runs.
    bool pause();
    void release();

    bool isLoaded() const { return m_loaded; }
    bool isLooping() const { return m_looping; }
    bool hasFailed() const { return m_decoder.hasFailed(); }
    bool isReleased() const { return m_released; }
    // Whether the decoding process is there (until release() has ended it).
    bool holdsDecoder() const { return m_decoder.hasProcess(); }
    // The decoding process's id while it runs; 0 before it has started and after release().
    qint64 processId() const { return m_decoder.processId(); }

    // The latest picture and where in the media it is; what came last stays after release().
    QImage frame() const { return m_frame; }
    std::chrono::milliseconds position() const { return m_position; }
    // A position the decoder reported without a picture.
    void setPosition(std::chrono::milliseconds position) { m_position = position; }

    // Whether a command line asks for the decoder named by `argument` (its first word
    // after the program), with what it is to play after it.
    static bool isRequested(int argc, char **argv, const char *argument);

    // The executable the launch video and the previews are decoded by (the program's
    // main names the decoder installed beside it); empty until then, and without one
    // the launch video ends on its poster and a preview does not play.
    static void setDecoderProgram(const QString &program);
    static QString decoderProgram();

signals:
    // From the event loop, and never after release().
    void loaded();
    void completed();
    void errorOccurred();
    // At once: a new picture is in frame().
    void frameChanged();

private:
    void startProcess();
    bool readReport(const QList<QByteArray> &words);

    Options m_options;
    QImage m_frame;
    std::chrono::milliseconds m_position{0};
    bool m_loaded = false;
    bool m_looping = false;
    bool m_released = false;
    DecoderProcess m_decoder;
};
