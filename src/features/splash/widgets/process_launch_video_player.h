#pragma once
#include "features/splash/widgets/launch_video_player.h"
#include "helper/decoder_session.h"

#include <memory>

// The launch video decoded in a short-lived process (the decoder program, started with
// kDecoderArgument), which hands its frames over as plain pictures through a pipe.
//
// The media backend, once loaded, stays in a process for good: its libraries, its
// threads and what its allocators keep. In a process of its own it all goes when the
// video is over, and the program the user goes on with is as lean as one started
// without the video. The decoder speaks the lines of DecoderSession.
class ProcessLaunchVideoPlayer final : public LaunchVideoPlayer
{
    Q_OBJECT
public:
    static constexpr auto kDecoderArgument = "--launch-video-decoder";
    // Pictures larger than this on either side are taken as a garbled stream.
    static constexpr int kMaxSide = DecoderPipe::kMaxSide;

    // `program` is the decoder (or one that behaves the same given kDecoderArgument);
    // `resourcePath` is handed on to it.
    explicit ProcessLaunchVideoPlayer(const QString &program,
                                      const QString &resourcePath = QString::fromLatin1(
                                          kLaunchVideoResource),
                                      QObject *parent = nullptr);
    ~ProcessLaunchVideoPlayer() override;

    void load() override { m_session->load(); }
    void setLooping(bool looping) override { m_session->setLooping(looping); }
    void seek(std::chrono::milliseconds position) override { m_session->seek(position); }
    // Refused until load() has started the decoder: the video plays once it is loaded.
    bool play() override { return m_session->holdsDecoder() && m_session->play(); }
    bool pause() override { return m_session->pause(); }
    std::chrono::milliseconds position() const override { return m_session->position(); }
    QImage currentFrame() const override { return m_session->frame(); }
    void release() override { m_session->release(); }

    // Whether the decoding process is still there (until release() has ended it).
    bool holdsDecoder() const { return m_session->holdsDecoder(); }
    // The decoding process's id while it runs; 0 before it has started and after release().
    qint64 decoderProcessId() const { return m_session->processId(); }

    // Whether a command line is a decoder's (see LaunchVideoDecoder).
    static bool isDecoderRequested(int argc, char **argv);

private:
    std::unique_ptr<DecoderSession> m_session;
};
