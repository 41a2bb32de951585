#pragma once
#include "features/product_details/widgets/preview_media_player.h"
#include "helper/decoder_session.h"

// A preview played in the decoder program (started with kPlayerArgument), which plays
// the sound itself and hands the pictures over through a pipe: the shop program never
// loads the media libraries.
//
// Besides DecoderSession's lines, the decoder reports "duration MS", "position MS",
// "buffered MS" and "playing 0|1".
class ProcessPreviewPlayer final : public PreviewMediaPlayer
{
    Q_OBJECT
public:
    static constexpr auto kPlayerArgument = "--preview-player";
    // Pictures larger than this on either side are taken as a garbled stream.
    static constexpr int kMaxSide = DecoderPipe::kMaxSide;

    ProcessPreviewPlayer(const QString &program, const QUrl &source, QObject *parent = nullptr);
    ~ProcessPreviewPlayer() override;

    void load() override { m_session.load(); }
    void setLooping(bool looping) override { m_session.setLooping(looping); }
    void seek(std::chrono::milliseconds position) override { m_session.seek(position); }
    bool play() override { return m_session.play(); }
    bool pause() override { return m_session.pause(); }
    bool isLoaded() const override { return m_session.isLoaded(); }
    bool isLooping() const override { return m_session.isLooping(); }
    bool isPlaying() const override { return m_playing && !m_session.hasFailed() && !m_session.isReleased(); }
    std::chrono::milliseconds position() const override { return m_session.position(); }
    std::chrono::milliseconds duration() const override { return m_duration; }
    std::chrono::milliseconds buffered() const override { return m_buffered; }
    QImage currentFrame() const override { return m_session.frame(); }
    void release() override { m_session.release(); }
    bool isReleased() const override { return m_session.isReleased(); }

    // Whether a command line asks for a preview player (see PreviewPlayerDecoder).
    static bool isPlayerRequested(int argc, char **argv);

private:
    bool readReport(const QList<QByteArray> &words);

    std::chrono::milliseconds m_duration{0};
    std::chrono::milliseconds m_buffered{0};
    bool m_playing = false;
    DecoderSession m_session;
};
