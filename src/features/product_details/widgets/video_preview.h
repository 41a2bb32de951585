#pragma once
#include "features/product_details/widgets/full_screen_video_player.h"

#include <QPointer>
#include <QWidget>

class PreviewMediaPlayer;
class QToolButton;
class SpinnerWidget;
class VideoProgressBar;
class VideoSurface;

// A preview video: loaded when the dialog opens, looping, started by the shopper. A
// ring turns until it has loaded; then the video at its aspect ratio, a play/pause
// button over the whole area, the progress bar and the full-screen button. The player
// goes with the dialog.
class VideoPreview final : public QWidget
{
    Q_OBJECT
public:
    explicit VideoPreview(const QString &path, QWidget *parent = nullptr);
    ~VideoPreview() override;

    PreviewMediaPlayer *player() const { return m_player; }
    VideoSurface *surface() const { return m_surface; }
    SpinnerWidget *spinner() const { return m_spinner; }
    QToolButton *playPauseButton() const { return m_playPause; }
    QToolButton *fullScreenButton() const { return m_fullScreen; }
    VideoProgressBar *progressBar() const { return m_progress; }
    FullScreenVideoPlayer *fullScreenPage() const { return m_fullScreenPage; }

    // Pauses a playing video and plays one that is not playing.
    void togglePlay();
    // Opens the full-screen page with this preview's player.
    void toggleFullScreen();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void refresh();
    void place();
    int windowHeight() const;

    PreviewMediaPlayer *m_player;
    VideoSurface *m_surface;
    SpinnerWidget *m_spinner;
    QToolButton *m_playPause;
    QToolButton *m_fullScreen;
    VideoProgressBar *m_progress;
    QPointer<FullScreenVideoPlayer> m_fullScreenPage;
};
