#pragma once
#include "features/product_details/widgets/preview_media_player.h"

class QAudioOutput;
class QMediaPlayer;
class QVideoFrame;
class QVideoSink;

// A preview over Qt Multimedia: the sound to the default output, the pictures to a
// video sink, handed out as images. Runs in the decoder program only.
class MediaPreviewPlayer final : public PreviewMediaPlayer
{
    Q_OBJECT
public:
    explicit MediaPreviewPlayer(const QUrl &source, QObject *parent = nullptr);
    ~MediaPreviewPlayer() override;

    void load() override;
    void setLooping(bool looping) override;
    void seek(std::chrono::milliseconds position) override;
    bool play() override;
    bool pause() override;
    bool isLoaded() const override { return m_loadedReported; }
    bool isLooping() const override { return m_looping; }
    bool isPlaying() const override;
    std::chrono::milliseconds position() const override;
    std::chrono::milliseconds duration() const override;
    std::chrono::milliseconds buffered() const override;
    QImage currentFrame() const override { return m_frame; }
    void release() override;
    bool isReleased() const override { return m_released; }

private:
    void startLoading();
    void onMediaStatusChanged();
    void onFrame(const QVideoFrame &frame);

    QUrl m_source;
    QMediaPlayer *m_player = nullptr;
    QAudioOutput *m_audio = nullptr;
    QVideoSink *m_sink = nullptr;
    QImage m_frame;
    bool m_looping = false;
    bool m_loadedReported = false;
    bool m_released = false;
};
