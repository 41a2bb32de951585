/*
 * Plays one video in a preview and lends the same player to a full-screen page. The constructor
 * creates the player, connects its signals and starts loading; from then on its signals run
 * refresh, which swaps the spinner for the picture and controls. The children have no layout, so
 * place positions them on each resize. While the full-screen page exists this surface has no
 * player, and the page's destruction brings it back.
 */
#include "features/product_details/widgets/video_preview.h"

#include "common/basewidget/navigator.h"
#include "common/basewidget/spinner_widget.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/widget_style.h"
#include "features/product_details/widgets/full_screen_video_player.h"
#include "features/product_details/widgets/preview_media_player.h"
#include "features/product_details/widgets/video_progress_bar.h"
#include "features/product_details/widgets/video_surface.h"
#include "helper/material_icons.h"

#include <QToolButton>

#include <algorithm>

namespace {
constexpr int kButton = 36;
}

// Members are initialised in the header's order, so m_player is set before m_progress receives it.
// Declaring m_progress first would hand over an unset pointer.
VideoPreview::VideoPreview(const QString &path, QWidget *parent)
    : QWidget(parent),
      m_player(PreviewMediaPlayers::create(QUrl(path), PreviewMediaPlayers::Kind::video)),
      m_surface(new VideoSurface(this)), m_spinner(new SpinnerWidget(this, 32)), m_playPause(new QToolButton(this)),
      m_fullScreen(new QToolButton(this)), m_progress(new VideoProgressBar(m_player, this))
{
    setObjectName(QStringLiteral("videoPreview"));
    m_player->setParent(this);
    m_surface->setPlayer(m_player);
    m_spinner->setColor(WidgetStyle::primary(this));
    m_playPause->setObjectName(QStringLiteral("videoPlayPause"));
    m_playPause->setCursor(Qt::PointingHandCursor);
    m_playPause->setIconSize(QSize(48, 48));
    m_playPause->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
    m_fullScreen->setObjectName(QStringLiteral("videoFullScreen"));
    m_fullScreen->setCursor(Qt::PointingHandCursor);
    m_fullScreen->setIcon(MaterialIcons::icon(QStringLiteral("fullscreen"), Qt::white, 24));
    m_fullScreen->setIconSize(QSize(24, 24));
    m_fullScreen->setFixedSize(kButton, kButton);
    m_fullScreen->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
    connect(m_playPause, &QToolButton::clicked, this, &VideoPreview::togglePlay);
    connect(m_fullScreen, &QToolButton::clicked, this, &VideoPreview::toggleFullScreen);
    connect(m_player, &PreviewMediaPlayer::loaded, this, &VideoPreview::refresh);
    connect(m_player, &PreviewMediaPlayer::playingChanged, this, &VideoPreview::refresh);
    connect(m_player, &PreviewMediaPlayer::frameChanged, this, &VideoPreview::refresh);
    // Looping, and waiting for the shopper to start it.
    m_player->setLooping(true);
    m_player->load();
    // Puts the spinner up at once, before the player has sent a signal.
    refresh();
}

VideoPreview::~VideoPreview()
{
    // Child objects are deleted only after this body has run, so the player still exists here.
    m_player->release();
}

void VideoPreview::togglePlay()
{
    if (m_player->isPlaying())
        m_player->pause();
    else
        m_player->play();
    refresh();
}

void VideoPreview::toggleFullScreen()
{
    Navigator *navigator = StartRoutes::navigatorFor(this);
    // A second tap while the page is open does nothing. The page pointer is a QPointer and clears
    // itself when the page is destroyed, which allows the next opening.
    if (!navigator || m_fullScreenPage)
        return;
    // The page borrows the player: this preview's picture moves there and comes back
    // when the page goes.
    m_surface->setPlayer(nullptr);
    m_fullScreenPage = new FullScreenVideoPlayer(m_player);
    QPointer<VideoSurface> surface = m_surface;
    QPointer<PreviewMediaPlayer> player = m_player;
    // Surface and player are held as QPointers because either may be gone when the page dies; a
    // released player is not attached again.
    connect(m_fullScreenPage, &QObject::destroyed, this, [surface, player] {
        if (surface && player && !player->isReleased())
            surface->setPlayer(player);
    });
    navigator->push(m_fullScreenPage, QStringLiteral("FullScreenVideoPlayer"));
}

void VideoPreview::refresh()
{
    const bool loaded = m_player->isLoaded();
    m_spinner->setVisible(!loaded);
    m_surface->setVisible(loaded);
    m_playPause->setVisible(loaded);
    m_fullScreen->setVisible(loaded);
    m_progress->setVisible(loaded);
    const QString icon = m_player->isPlaying() ? QStringLiteral("pause") : QStringLiteral("play_arrow");
    // The current icon's name is kept as a property because refresh also runs for every new frame;
    // without the comparison the icon would be made and set again each time.
    if (m_playPause->property("icon-name").toString() != icon) {
        m_playPause->setProperty("icon-name", icon);
        m_playPause->setIcon(MaterialIcons::icon(icon, WidgetStyle::primary(this), 48));
    }
}

int VideoPreview::windowHeight() const
{
    // window() returns the widget itself when it is top-level; its own height serves then.
    const QWidget *top = window();
    return top && top != this ? top->height() : height();
}

void VideoPreview::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

void VideoPreview::place()
{
    const QRect area = rect().adjusted(10, 0, -10, -10);
    m_surface->setGeometry(area);
    m_playPause->setGeometry(area);
    m_spinner->move(area.center() - QPoint(m_spinner->width() / 2, m_spinner->height() / 2));
    // QRect::right() is the last pixel inside, hence the + 1. In a 400 by 300 widget the area
    // spans x 10 to 389, so the button starts at 354 and ends flush at 389.
    m_fullScreen->move(area.right() - kButton + 1, area.bottom() - kButton + 1);
    // 70 % of the window's height, yet never under the full-screen button.
    const int barWidth = std::max(0, std::min(int(0.7 * windowHeight()), area.width() - kButton - 20));
    m_progress->setGeometry(area.left() + 10, area.bottom() - 10 - VideoProgressBar::kHeight + 1, barWidth,
                            VideoProgressBar::kHeight);
    // The play button covers the whole area, so these two must lie above it to get their own
    // clicks.
    m_progress->raise();
    m_fullScreen->raise();
}

#include "moc_video_preview.cpp"
