/*
 * Paints a time line and turns presses and drags into seeks. Both ways use one linear scale
 * between the bar's width and the duration: positionAt goes from pixels to milliseconds,
 * paintEvent from milliseconds to pixels. The player's signals only ask for a repaint; the times
 * are read from it while painting.
 */
#include "features/product_details/widgets/video_progress_bar.h"

#include "common/basewidget/widget_style.h"
#include "features/product_details/widgets/preview_media_player.h"

#include <QMouseEvent>
#include <algorithm>
#include <QPainter>

VideoProgressBar::VideoProgressBar(PreviewMediaPlayer *player, QWidget *parent) : QWidget(parent), m_player(player)
{
    setObjectName(QStringLiteral("videoProgressBar"));
    setFixedHeight(kHeight);
    setCursor(Qt::PointingHandCursor);
    if (player) {
        connect(player, &PreviewMediaPlayer::positionChanged, this, qOverload<>(&QWidget::update));
        connect(player, &PreviewMediaPlayer::bufferedChanged, this, qOverload<>(&QWidget::update));
        connect(player, &PreviewMediaPlayer::durationChanged, this, qOverload<>(&QWidget::update));
        connect(player, &PreviewMediaPlayer::frameChanged, this, qOverload<>(&QWidget::update));
    }
}

qint64 VideoProgressBar::positionAt(int x) const
{
    if (!m_player || width() <= 0)
        return 0;
    // The bar runs left to right in either language, as a time line does.
    const double share = std::clamp(double(x) / width(), 0.0, 1.0);
    // On a bar 200 px wide with a 60 s video, x = 50 is a share of 0.25 and gives 15000 ms; x =
    // 230 is clamped to the end, 60000 ms.
    return qint64(share * double(m_player->duration().count()));
}

void VideoProgressBar::seekTo(int x)
{
    // Until the duration is known there is no scale to seek on, so presses are ignored.
    if (m_player && m_player->duration().count() > 0)
        m_player->seek(std::chrono::milliseconds(positionAt(x)));
}

void VideoProgressBar::mousePressEvent(QMouseEvent *event)
{
    seekTo(int(event->position().x()));
}

void VideoProgressBar::mouseMoveEvent(QMouseEvent *event)
{
    // A drag keeps sending moves after the pointer has left the bar, so x may be negative or
    // beyond the width; positionAt clamps it.
    if (event->buttons() & Qt::LeftButton)
        seekTo(int(event->position().x()));
}

void VideoProgressBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The line is 4 px high in the middle of the 14 px widget, rows 5 to 8, while the full height
    // takes presses.
    const QRect track(0, (height() - 4) / 2, width(), 4);
    painter.fillRect(track, QColor(0x9E, 0x9E, 0x9E));
    if (!m_player)
        return;
    const double total = double(m_player->duration().count());
    // Without a duration the grey track stays alone, and the division below never meets zero.
    if (total <= 0)
        return;
    const auto share = [&](qint64 ms) { return int(std::clamp(ms / total, 0.0, 1.0) * track.width()); };
    // White goes first because the played part is painted over it. With 30 s fetched and 15 s
    // played of 60 s on 200 px, white covers 100 px and the primary colour then takes the first
    // 50.
    painter.fillRect(QRect(track.left(), track.top(), share(m_player->buffered().count()), track.height()), Qt::white);
    painter.fillRect(QRect(track.left(), track.top(), share(m_player->position().count()), track.height()),
                     WidgetStyle::primary(this));
}

#include "moc_video_progress_bar.cpp"
