#pragma once
#include "features/product_details/widgets/preview_media_player.h"

#include <QPointer>
#include <QWidget>

class QToolButton;
class VideoSurface;

// The video preview full screen: the same player's picture on black and a button that
// leaves. It borrows the player and never releases it: the dialog's preview does.
class FullScreenVideoPlayer final : public QWidget
{
    Q_OBJECT
public:
    explicit FullScreenVideoPlayer(PreviewMediaPlayer *player, QWidget *parent = nullptr);

    PreviewMediaPlayer *player() const { return m_player; }
    VideoSurface *surface() const { return m_surface; }
    QToolButton *leaveButton() const { return m_leave; }
    void leave();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QPointer<PreviewMediaPlayer> m_player;
    VideoSurface *m_surface;
    QToolButton *m_leave;
};
