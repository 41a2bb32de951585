#pragma once
#include "features/product_details/widgets/preview_media_player.h"

#include <QPointer>
#include <QWidget>

// Where a preview player's pictures show: the latest one, centred at the video's own
// aspect ratio. One surface at a time draws a player (the dialog's or the full-screen
// page's).
class VideoSurface final : public QWidget
{
    Q_OBJECT
public:
    explicit VideoSurface(QWidget *parent = nullptr);
    void setPlayer(PreviewMediaPlayer *player);
    PreviewMediaPlayer *player() const { return m_player; }
    // Where the picture is drawn in the surface.
    QRect pictureRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPointer<PreviewMediaPlayer> m_player;
    QMetaObject::Connection m_frames;
};
