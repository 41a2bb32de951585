/*
 * Paints a fixed stack of equally high rows, each made of an avatar, two bars and a divider. The
 * rectangles come from the row number, the widget's width and the layout direction. Whatever a row
 * draws stays within its own height, which lets painting turn the exposed area into a range of
 * rows and skip the others.
 */
#include "common/shimmer/transaction_shimmer.h"

#include "common/basewidget/shimmer_band.h"
#include "common/basewidget/widget_style.h"
#include "common/shimmer/shimmer_parts.h"
#include "helper/material_icons.h"

#include <QPaintEvent>
#include <QPainter>

using ShimmerParts::along;

namespace {
constexpr qreal kMargin = 16;
} // namespace

TransactionShimmer::TransactionShimmer(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TransactionShimmer"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(kRows * kRowHeight);
    m_band = new ShimmerBand(this);
}

QRectF TransactionShimmer::avatarRect(int row) const
{
    // The row's band without its side margins. The avatar is centred in its height, (64 - 40) / 2
    // = 12 down, so in row 1 it starts at y = 76.
    const QRectF area(kMargin, row * kRowHeight, width() - 2 * kMargin, kRowHeight);
    return along(area, layoutDirection() == Qt::RightToLeft, 0, area.top() + (kRowHeight - kAvatar) / 2.0, kAvatar,
                 kAvatar);
}

QList<QRectF> TransactionShimmer::bars(int row) const
{
    const QRectF area(kMargin, row * kRowHeight, width() - 2 * kMargin, kRowHeight);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const qreal start = kAvatar + 12;
    // What is left between the avatar's gap and the end bar with 16 before it. At width 360 the
    // area is 328 and 140 are free, so the first bar is 112 long. Below a width of 220 nothing is
    // free, and the clamp keeps the length from turning negative.
    const qreal free = std::max(0.0, area.width() - start - 120 - 16);
    return {along(area, rtl, start, area.top() + kRowHeight / 2.0 - 6, free * 0.8, 12),
            along(area, rtl, area.width() - 120, area.top() + kRowHeight / 2.0 - 7.5, 120, 15)};
}

// The last pixel line of the row, y = 63 for row 0, so it doesn't reach into the next one.
QRectF TransactionShimmer::dividerRect(int row) const
{
    return {kMargin, qreal((row + 1) * kRowHeight - 1), width() - 2 * kMargin, 1};
}

void TransactionShimmer::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    const QColor person = WidgetStyle::hintColor(this);
    // Twenty rows make a long list: only those in the part being painted are drawn.
    const int first = std::max(0, event->rect().top() / kRowHeight);
    const int last = std::min(kRows - 1, event->rect().bottom() / kRowHeight);
    for (int row = first; row <= last; ++row) {
        const QRectF avatar = avatarRect(row);
        ShimmerBand::fillEllipse(p, this, avatar);
        const QPixmap icon = MaterialIcons::pixmap(QStringLiteral("person"), 24, person, devicePixelRatioF());
        // Half of the icon's 24, to centre it on the avatar.
        p.drawPixmap(avatar.center() - QPointF(12, 12), icon);
        for (const QRectF &bar : bars(row))
            ShimmerBand::fillRect(p, this, bar, 5);
        p.fillRect(dividerRect(row), WidgetStyle::dividerColor(this));
    }
}

#include "moc_transaction_shimmer.cpp"
