/*
 * Places and paints a column of fake chat rows while a conversation loads. The three rectangle
 * methods work out positions from the widget's size alone, counting upwards from the bottom edge,
 * so a resize needs no stored state. They compute a left-to-right picture first and mirror it
 * last. paintEvent walks the rows and hands the shapes to ShimmerBand, which fills them.
 */
#include "features/chat/widgets/chat_shimmer_widget.h"

#include "common/basewidget/shimmer_band.h"
#include "common/basewidget/widget_style.h"
#include "helper/material_icons.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr qreal kBarWidth = 150;
constexpr qreal kBarHeight = 10;
constexpr qreal kBubbleHeight = 30;
constexpr qreal kAvatar = 30;

// `r` drawn as the same box seen from the other side in a right-to-left page.
QRectF flip(const QRectF &r, qreal width, bool rtl)
{
    // The distance from the left edge becomes the distance from the right: in a width of 400, a
    // box at x 10 that is 30 wide moves to x 360.
    return rtl ? QRectF(width - r.x() - r.width(), r.y(), r.width(), r.height()) : r;
}

} // namespace

ChatShimmerWidget::ChatShimmerWidget(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ChatShimmerWidget"));
    m_band = new ShimmerBand(this);
}

bool ChatShimmerWidget::isAnimating() const { return m_band->isAnimating(); }

QRectF ChatShimmerWidget::bubbleRect(int row) const
{
    const qreal w = width();
    const qreal bottom = height() - 10 - row * kRowHeight;
    const bool own = row % 2 == 0;
    // On a width of 400 row 0 spans 160 to 390 and row 1 spans 48 to 240, before any mirroring.
    const qreal left = own ? w / 2.5 : 10 + kAvatar + 8;
    const qreal right = own ? 10 : w / 2.5;
    return flip(QRectF(left, bottom - kBubbleHeight, std::max(0.0, w - left - right), kBubbleHeight), w,
                layoutDirection() == Qt::RightToLeft);
}

QRectF ChatShimmerWidget::barRect(int row) const
{
    const qreal w = width();
    // The bar floats 30 above its bubble: 30 + 30 + 10 makes 70 of the 84 a row has, which leaves
    // 14 to the row above.
    const qreal top = height() - 10 - row * kRowHeight - kBubbleHeight - 30 - kBarHeight;
    const bool own = row % 2 == 0;
    const qreal left = own ? w - 10 - kBarWidth : 10 + kAvatar + 8;
    return flip(QRectF(left, top, kBarWidth, kBarHeight), w, layoutDirection() == Qt::RightToLeft);
}

QRectF ChatShimmerWidget::avatarRect(int row) const
{
    if (row % 2 == 0)
        return {};
    const QRectF bubble = bubbleRect(row);
    return flip(QRectF(10, bubble.top(), kAvatar, kAvatar), width(), layoutDirection() == Qt::RightToLeft);
}

void ChatShimmerWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const QColor person = WidgetStyle::hintColor(this);
    for (int row = 0; row < kRows; ++row) {
        const QRectF bubble = bubbleRect(row);
        // Rows climb, so once a bubble lies wholly above the top edge the later ones do too.
        if (bubble.bottom() < 0)
            break;
        ShimmerBand::fillRect(p, this, barRect(row), kBarHeight / 2);
        // Top corners round, the bottom corner on the bubble's own side square.
        const bool squareRight = (row % 2 == 0) != rtl;
        QPainterPath path;
        path.addRoundedRect(bubble, 10, 10);
        // Uniting the rounded bubble with a 10 by 10 square fills in the one corner that the
        // radius of 10 had cut away.
        QPainterPath corner;
        corner.addRect(QRectF(squareRight ? bubble.right() - 10 : bubble.left(), bubble.bottom() - 10, 10, 10));
        QPainterPath bottom;
        bottom.addRect(QRectF(bubble.left(), bubble.bottom() - 10, bubble.width(), 10));
        ShimmerBand::fill(p, this, path.united(corner).united(bottom.intersected(path)));
        if (row % 2 == 1) {
            const QRectF avatar = avatarRect(row);
            ShimmerBand::fillEllipse(p, this, avatar);
            const QPixmap icon = MaterialIcons::pixmap(QStringLiteral("person"), 22, person, devicePixelRatioF());
            p.drawPixmap(avatar.center() - QPointF(11, 11), icon);
        }
    }
}

#include "moc_chat_shimmer_widget.cpp"
