/*
 * Shows the picture of a player it was given over the whole widget, with a leave button in a
 * bottom corner. The constructor hands the player to the video surface, resizeEvent places surface
 * and button, and a click on the button runs leave(), which ends the page.
 */
#include "features/product_details/widgets/full_screen_video_player.h"

#include "common/basewidget/navigator.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/widget_style.h"
#include "features/product_details/widgets/preview_media_player.h"
#include "features/product_details/widgets/video_surface.h"
#include "helper/material_icons.h"
#include "localization/language_constrants.h"

#include <QPainter>
#include <QToolButton>

namespace {
constexpr int kLeave = 56;
}

FullScreenVideoPlayer::FullScreenVideoPlayer(PreviewMediaPlayer *player, QWidget *parent)
    : QWidget(parent), m_player(player), m_surface(new VideoSurface(this)), m_leave(new QToolButton(this))
{
    setObjectName(QStringLiteral("fullScreenVideoPlayer"));
    m_surface->setPlayer(player);
    m_leave->setObjectName(QStringLiteral("leaveFullScreen"));
    m_leave->setCursor(Qt::PointingHandCursor);
    m_leave->setToolTip(getTranslated("back"));
    m_leave->setFixedSize(kLeave, kLeave);
    m_leave->setIcon(MaterialIcons::icon(QStringLiteral("fullscreen_exit"), WidgetStyle::primary(this), 28));
    m_leave->setIconSize(QSize(28, 28));
    m_leave->setStyleSheet(QStringLiteral("QToolButton { background: %1; border: none; border-radius: 16px; }")
                               .arg(WidgetStyle::cardColor(this).name()));
    connect(m_leave, &QToolButton::clicked, this, &FullScreenVideoPlayer::leave);
}

void FullScreenVideoPlayer::leave()
{
    Navigator *navigator = StartRoutes::navigatorFor(this);
    // pop() takes off the top page, so it is called only when that is this widget; otherwise
    // another page would go.
    if (navigator && navigator->topPage() == this) {
        navigator->pop();
        return;
    }
    // leave() runs inside the button's click, so deletion waits for the event loop; a direct
    // delete would destroy the button while it is still emitting.
    deleteLater();
}

void FullScreenVideoPlayer::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), Qt::black);
}

void FullScreenVideoPlayer::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_surface->setGeometry(rect());
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // At 1280 by 800 the button goes to x 1280 - 56 - 16 = 1208 and y 728; right to left, x is 16.
    const int x = rtl ? 16 : width() - kLeave - 16;
    m_leave->move(x, height() - kLeave - 16);
    m_leave->raise();
}

#include "moc_full_screen_video_player.cpp"
