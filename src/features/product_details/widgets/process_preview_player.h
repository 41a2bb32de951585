#pragma once
#include "features/product_details/widgets/preview_media_player.h"
#include "helper/decoder_pipe.h"

// A preview played in the decoder program (started with kPlayerArgument), which plays
// the sound itself and hands the pictures over through a pipe: the shop program never
// loads the media libraries.
//
// The decoder speaks lines (see DecoderPipe). To it: "load", "loop 0|1", "seek MS",
// "play", "pause"; the end of its input ends it. From it: "loaded", "completed", "error",
// "duration MS", "position MS", "buffered MS", "playing 0|1", and pictures.
class ProcessPreviewPlayer final : public PreviewMediaPlayer
{
    Q_OBJECT
public:
    static constexpr auto kPlayerArgument = "--preview-player";
    // Pictures larger than this on either side are taken as a garbled stream.
    static constexpr int kMaxSide = DecoderPipe::kMaxSide;

    ProcessPreviewPlayer(const QString &program, const QUrl &source, QObject *parent = nullptr);
    ~ProcessPreviewPlayer() override;

    void load() override;
    void setLooping(bool looping) override;
    void seek(std::chrono::milliseconds position) override;
    bool play() override;
    bool pause() override;
    bool isLoaded() const override { return m_loaded; }
    bool isLooping() const override { return m_looping; }
    bool isPlaying() const override { return m_playing; }
    std::chrono::milliseconds position() const override { return m_position; }
    std::chrono::milliseconds duration() const override { return m_duration; }
    std::chrono::milliseconds buffered() const override { return m_buffered; }
    QImage currentFrame() const override { return m_frame; }
    void release() override;
    bool isReleased() const override { return m_released; }

    // Whether a command line asks for a preview player (see PreviewPlayerDecoder).
    static bool isPlayerRequested(int argc, char **argv);

private:
    void startProcess();
    bool readReport(const QList<QByteArray> &words);

    QString m_program;
    QUrl m_source;
    QImage m_frame;
    std::chrono::milliseconds m_position{0};
    std::chrono::milliseconds m_duration{0};
    std::chrono::milliseconds m_buffered{0};
    bool m_loaded = false;
    bool m_looping = false;
    bool m_playing = false;
    bool m_released = false;
    DecoderProcess m_decoder;
};
