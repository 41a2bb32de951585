/*
 * Paints a column of placeholder cards straight onto the widget, with no child widget per box. The
 * size hint and the painting share the same constants, so the cards fit the height asked for. The
 * grey boxes are drawn through ShimmerBand, and their offsets inside a card must stay in step with
 * the card height.
 */
#include "features/support/widgets/support_ticket_shimmer.h"

#include "common/basewidget/shimmer_band.h"
#include "common/basewidget/widget_style.h"

#include <QPainter>

namespace {
constexpr int kInset = 20;
// From top to bottom: padding 10, bar 10, gap 5, bar 15, gap 5, box 30, padding 10, which makes
// 85.
constexpr int kCardHeight = 10 + 10 + 5 + 15 + 5 + 30 + 10;
constexpr int kGap = 10;
} // namespace

SupportTicketShimmer::SupportTicketShimmer(QWidget *parent) : QWidget(parent), m_band(new ShimmerBand(this))
{
    setObjectName(QStringLiteral("supportTicketShimmer"));
}

// 2 * 20 + 10 * (85 + 10) = 990; the last card's gap is counted too.
QSize SupportTicketShimmer::sizeHint() const { return {360, 2 * kInset + kCards * (kCardHeight + kGap)}; }

void SupportTicketShimmer::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int width = this->width() - 2 * kInset;
    for (int i = 0; i < kCards; ++i) {
        const QRectF card(kInset, kInset + i * (kCardHeight + kGap), width, kCardHeight);
        painter.setPen(QPen(WidgetStyle::hintColor(this), 0.2));
        painter.setBrush(WidgetStyle::cardColor(this));
        painter.drawRoundedRect(card, 10, 10);
        const QRectF inner = card.adjusted(10, 10, -10, -10);
        // Mirrored with the page: the short bars stand at the start side.
        auto place = [&inner, this](qreal x, qreal y, qreal w, qreal h) {
            // On a right-to-left page x is measured from the right edge. With the inner area
            // running from 30 to 330, a box at 20 and 50 wide starts at 330 - 20 - 50 = 260.
            const qreal left = layoutDirection() == Qt::RightToLeft ? inner.right() - x - w : inner.left() + x;
            return QRectF(left, inner.top() + y, w, h);
        };
        ShimmerBand::fillRect(painter, this, place(0, 0, 100, 10), 2);
        ShimmerBand::fillRect(painter, this, place(0, 15, inner.width(), 15), 2);
        ShimmerBand::fillRect(painter, this, place(0, 35, 15, 15), 2);
        ShimmerBand::fillRect(painter, this, place(20, 35, 50, 15), 2);
        // Measured back from the inner width, so this box ends at the far edge at any width. It is
        // the tallest of its row and sets the 30 in the card height.
        ShimmerBand::fillRect(painter, this, place(inner.width() - 70, 35, 70, 30), 4);
    }
}

#include "moc_support_ticket_shimmer.cpp"
