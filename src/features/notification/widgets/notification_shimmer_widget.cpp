#include "features/notification/widgets/notification_shimmer_widget.h"

#include "common/basewidget/shimmer_band.h"
#include "common/basewidget/widget_style.h"
#include "common/shimmer/shimmer_parts.h"
#include "helper/material_icons.h"
#include "utill/color_resources.h"

#include <QPaintEvent>
#include <QPainter>

using ShimmerParts::along;

namespace {
constexpr qreal kInset = 16;
} // namespace

NotificationShimmerWidget::NotificationShimmerWidget(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("NotificationShimmerWidget"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(kRows * (kRowHeight + kGap));
    m_band = new ShimmerBand(this);
}

QRectF NotificationShimmerWidget::rowRect(int row) const
{
    return {0, qreal(row * (kRowHeight + kGap)), qreal(width()), qreal(kRowHeight)};
}

QRectF NotificationShimmerWidget::avatarRect(int row) const
{
    const QRectF area = rowRect(row).adjusted(kInset, 0, -kInset, 0);
    return along(area, layoutDirection() == Qt::RightToLeft, 0, area.top() + (kRowHeight - kAvatar) / 2.0, kAvatar,
                 kAvatar);
}

QList<QRectF> NotificationShimmerWidget::bars(int row) const
{
    const QRectF area = rowRect(row).adjusted(kInset, 0, -kInset, 0);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const qreal start = kAvatar + 16;
    const qreal free = std::max(0.0, area.width() - start);
    const qreal top = area.top() + (kRowHeight - 20 - 8 - 10) / 2.0;
    return {along(area, rtl, start, top, free, 20), along(area, rtl, start, top + 28, std::min<qreal>(50, free), 10)};
}

void NotificationShimmerWidget::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    const QColor grey = ColorResources::getGrey();
    const QPixmap bell = MaterialIcons::pixmap(QStringLiteral("notifications"), 22, WidgetStyle::hintColor(this),
                                               devicePixelRatioF());
    const int first = std::max(0, event->rect().top() / (kRowHeight + kGap));
    const int last = std::min(kRows - 1, event->rect().bottom() / (kRowHeight + kGap));
    for (int row = first; row <= last; ++row) {
        p.fillRect(rowRect(row), grey);
        const QRectF avatar = avatarRect(row);
        ShimmerBand::fillEllipse(p, this, avatar);
        p.drawPixmap(avatar.center() - QPointF(11, 11), bell);
        for (const QRectF &bar : bars(row))
            ShimmerBand::fillRect(p, this, bar, 4);
    }
}

#include "moc_notification_shimmer_widget.cpp"
