/*
 * Draws a loading placeholder of fixed height whose width is free. The shapes derive from
 * cardRect(): avatarRect() and bars() place theirs inside the card, and paintEvent() fills them
 * through ShimmerBand. Positions along a row go through along() together with the right-to-left
 * flag.
 */
#include "features/chat/widgets/inbox_shimmer_widget.h"

#include "common/basewidget/shimmer_band.h"
#include "common/basewidget/widget_style.h"
#include "common/shimmer/shimmer_parts.h"
#include "helper/material_icons.h"

#include <QPaintEvent>
#include <QPainter>

using ShimmerParts::along;

namespace {
constexpr qreal kMargin = 16;
constexpr qreal kInset = 10;
constexpr qreal kGap = 10;
} // namespace

InboxShimmerWidget::InboxShimmerWidget(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("InboxShimmerWidget"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // 15 rows of 96 plus 16 make 1456. The 16 is 8 above the first row and 8 below the last;
    // cardRect() and both size hints count on the same sum.
    setFixedHeight(kRows * kRowHeight + 16);
    m_band = new ShimmerBand(this);
}

QRectF InboxShimmerWidget::cardRect(int row) const
{
    // Half the gap lies above the card and half below: row 0 starts at 8 + 5 = 13 and is 86 high.
    return {kMargin, 8 + row * kRowHeight + kGap / 2, width() - 2 * kMargin, kRowHeight - kGap};
}

QRectF InboxShimmerWidget::avatarRect(int row) const
{
    const QRectF card = cardRect(row).adjusted(kInset, 0, -kInset, 0);
    return along(card, layoutDirection() == Qt::RightToLeft, 0, card.top() + (card.height() - kAvatar) / 2, kAvatar,
                 kAvatar);
}

QList<QRectF> InboxShimmerWidget::bars(int row) const
{
    const QRectF card = cardRect(row).adjusted(kInset, 0, -kInset, 0);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const qreal start = kAvatar + 12;
    const qreal middle = card.top() + card.height() / 2;
    // What remains for the two long bars after the avatar, the short bars' 120 and a gap of 16. A
    // card of 380 inside its insets leaves 380 - 82 - 136 = 162; a narrow one leaves 0 and not a
    // negative width.
    const qreal free = std::max(0.0, card.width() - start - 120 - 16);
    return {along(card, rtl, start, middle - 19, free * 0.9, 15), along(card, rtl, start, middle + 4, free * 0.6, 15),
            along(card, rtl, card.width() - 120, middle - 17, 120, 10),
            along(card, rtl, card.width() - 50, middle + 7, 50, 10)};
}

void InboxShimmerWidget::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor person = WidgetStyle::hintColor(this);
    // Only the rows in the part being painted are drawn.
    const int first = std::max(0, (event->rect().top() - 8) / kRowHeight);
    // A part from y 200 to 300 gives rows 2 to 3. The limits keep the top and bottom margins from
    // naming a row that does not exist.
    const int last = std::min(kRows - 1, (event->rect().bottom() - 8) / kRowHeight);
    for (int row = first; row <= last; ++row) {
        ShimmerBand::paintCard(p, this, cardRect(row), 5, !WidgetStyle::isDark(this));
        const QRectF avatar = avatarRect(row);
        ShimmerBand::fillEllipse(p, this, avatar);
        const QPixmap icon = MaterialIcons::pixmap(QStringLiteral("person"), 32, person, devicePixelRatioF());
        // Half of the icon's 32 is taken off to centre it on the avatar.
        p.drawPixmap(avatar.center() - QPointF(16, 16), icon);
        for (const QRectF &bar : bars(row))
            ShimmerBand::fillRect(p, this, bar, 4);
    }
}

#include "moc_inbox_shimmer_widget.cpp"
