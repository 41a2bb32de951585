/*
 * Declares a preview player that keeps its source and one MediaPlayback and passes most calls
 * straight to it. Only load() and play() do more: both go through startLoading(), which opens the
 * source. State such as position and duration is read from the playback each time, so there is no
 * second copy to keep in step.
 */
#pragma once
#include "features/product_details/widgets/preview_media_player.h"
#include "common/media/media_playback.h"

// A preview over Qt Multimedia (MediaPlayback): the sound to the default output, the
// pictures handed out as images. Runs in the decoder program only.
class MediaPreviewPlayer final : public PreviewMediaPlayer
{
    Q_OBJECT
public:
    explicit MediaPreviewPlayer(const QUrl &source, QObject *parent = nullptr);
    // Releases the playback, so an owner that deletes the player need not call release() first.
    ~MediaPreviewPlayer() override;

    void load() override;
    void setLooping(bool looping) override { m_playback.setLooping(looping); }
    void seek(std::chrono::milliseconds position) override { m_playback.seek(position); }
    bool play() override;
    bool pause() override { return m_playback.pause(); }
    bool isLoaded() const override { return m_playback.isLoaded(); }
    bool isLooping() const override { return m_playback.isLooping(); }
    bool isPlaying() const override { return m_playback.isPlaying(); }
    std::chrono::milliseconds position() const override { return m_playback.position(); }
    std::chrono::milliseconds duration() const override { return m_playback.duration(); }
    std::chrono::milliseconds buffered() const override { return m_playback.buffered(); }
    QImage currentFrame() const override { return m_playback.frame(); }
    void release() override { m_playback.release(); }
    bool isReleased() const override { return m_playback.isReleased(); }

private:
    void startLoading();

    // Kept because opening happens after construction and can happen again on a later play().
    QUrl m_source;
    MediaPlayback m_playback;
};
