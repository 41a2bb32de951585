#pragma once
#include "features/splash/widgets/launch_video_player.h"

#include <QByteArray>

class QProcess;

// The launch video decoded in a short-lived process of this same program (started with
// kDecoderArgument), which hands its frames over as plain pictures through a pipe.
//
// The media backend, once loaded, stays in a process for good: its libraries, its
// threads and what its allocators keep. In a process of its own it all goes when the
// video is over, and the program the user goes on with is as lean as one started
// without the video.
//
// The decoder speaks lines. To it: "load", "loop 0|1", "seek MS", "play", "pause"; the
// end of its input ends it. From it: "loaded", "completed", "error", and
// "frame POSITION_MS WIDTH HEIGHT" followed by WIDTH*HEIGHT*4 bytes of an RGB32 picture.
class ProcessLaunchVideoPlayer final : public LaunchVideoPlayer
{
    Q_OBJECT
public:
    static constexpr auto kDecoderArgument = "--launch-video-decoder";
    // Pictures larger than this on either side are taken as a garbled stream.
    static constexpr int kMaxSide = 8192;

    // `program` is this program's executable (or one that behaves the same given
    // kDecoderArgument); `resourcePath` is handed on to it.
    explicit ProcessLaunchVideoPlayer(const QString &program,
                                      const QString &resourcePath = QString::fromLatin1(
                                          MediaLaunchVideoPlayer::kLaunchVideo),
                                      QObject *parent = nullptr);
    ~ProcessLaunchVideoPlayer() override;

    void load() override;
    void setLooping(bool looping) override;
    void seek(std::chrono::milliseconds position) override;
    bool play() override;
    bool pause() override;
    std::chrono::milliseconds position() const override;
    QImage currentFrame() const override;
    void release() override;

    // Whether the decoding process is still there (until release() has ended it).
    bool holdsDecoder() const { return m_process != nullptr; }
    // The decoding process's id while it runs; 0 before it has started and after release().
    qint64 decoderProcessId() const;

    // The executable the launch video is decoded by; empty (the default) decodes inside
    // this process. The program's own main names itself; tests do not.
    static void setDecoderProgram(const QString &program);
    static QString decoderProgram();

    // The decoder's side, run by main when the arguments ask for it (instead of the
    // program): plays the video named after kDecoderArgument, following the commands on
    // standard input and writing its reports to standard output, until its input ends.
    static bool isDecoderRequested(int argc, char **argv);
    static int runDecoder(int argc, char **argv);

private:
    void startProcess();
    void send(const QByteArray &command);
    void readReports();
    bool readReport(const QByteArray &line);
    void onProcessGone();
    void reportError();
    void report(void (LaunchVideoPlayer::*signal)());

    QString m_program;
    QString m_resourcePath;
    QProcess *m_process = nullptr;
    QImage m_frame;
    std::chrono::milliseconds m_position{0};
    // A frame whose header has been read and whose picture is still coming.
    QSize m_pendingFrame;
    std::chrono::milliseconds m_pendingPosition{0};
    bool m_failed = false;
    bool m_released = false;
};
