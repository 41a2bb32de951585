/*
 * Shows the current frame of whichever player is attached and keeps no picture itself. Each frame
 * signal asks for a repaint, which fetches the frame anew.
 */
#include "features/product_details/widgets/video_surface.h"

#include "features/product_details/widgets/preview_media_player.h"

#include <QPainter>

VideoSurface::VideoSurface(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("videoSurface"));
    // Presses pass through to what lies beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void VideoSurface::setPlayer(PreviewMediaPlayer *player)
{
    // Cuts the former player off first, or its frames would go on causing repaints here. On the
    // first call the connection is empty and this does nothing.
    disconnect(m_frames);
    m_player = player;
    if (player)
        m_frames = connect(player, &PreviewMediaPlayer::frameChanged, this, qOverload<>(&QWidget::update));
    update();
}

QRect VideoSurface::pictureRect() const
{
    const double ratio = m_player ? m_player->aspectRatio() : 16.0 / 9.0;
    int w = width();
    int h = int(w / ratio);
    // Full width is tried first. At 420 by 200 and 16:9 the height would be 236, too much, so it
    // becomes 200 and the width 355, starting at x = 32.
    if (h > height()) {
        h = height();
        w = int(h * ratio);
    }
    return {(width() - w) / 2, (height() - h) / 2, w, h};
}

void VideoSurface::paintEvent(QPaintEvent *)
{
    if (!m_player)
        return;
    const QImage frame = m_player->currentFrame();
    if (frame.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(pictureRect(), frame);
}

#include "moc_video_surface.cpp"
