/*
 * Leaves the turning of the pages to the base class and gives it a factory for the cards; the rest
 * is the card's own geometry and painting. boxes() works out the rectangles from the current size
 * and reading direction, and paintEvent() tells them apart by their place in the list, so the
 * order in one and the indices in the other must change together.
 */
#include "common/shimmer/find_what_you_need_shimmer.h"

#include "common/basewidget/shimmer_band.h"
#include "common/basewidget/widget_style.h"
#include "common/shimmer/shimmer_parts.h"
#include "helper/material_icons.h"

#include <QPainter>

namespace {
constexpr qreal kRadius = 10.0;
constexpr qreal kPadding = 12.0;
constexpr qreal kBar = 10.0;
constexpr qreal kGap = 6.0;
constexpr qreal kSquareGap = 8.0;
} // namespace

using ShimmerParts::along;

FindWhatYouNeedShimmer::FindWhatYouNeedShimmer(QWidget *parent, std::chrono::milliseconds autoPlayInterval)
    : TurningCardShimmer(QStringLiteral("FindWhatYouNeedShimmer"),
                         {kCards, kAspectRatio, kPageFraction, kDesktopCardWidth},
                         [] { return new FindWhatYouNeedShimmerCard; }, autoPlayInterval, parent)
{
}

FindWhatYouNeedShimmerCard::FindWhatYouNeedShimmerCard(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FindWhatYouNeedShimmerCard"));
}

QRectF FindWhatYouNeedShimmerCard::cardRect() const
{
    return QRectF(rect()).adjusted(4, 2, -4, -5);
}

QList<QRectF> FindWhatYouNeedShimmerCard::boxes() const
{
    const QRectF card = cardRect();
    const QRectF inner = card.adjusted(kPadding, kPadding, -kPadding, -kPadding);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // The squares take what the bars leave, up to their full 40.
    const qreal bars = 3 * kBar + 3 * kGap;
    // The bars and gaps take 3 * 10 + 3 * 6 = 48. An inner height of 95 leaves 47, so the squares
    // get their full 40 and the spare 7 is split above and below; a height of 69 gives squares of
    // 21 and no spare. Below 48 the squares vanish and the last bar runs past the inner area.
    const qreal square = std::clamp(inner.height() - bars, 0.0, qreal(FindWhatYouNeedShimmer::kSquare));
    const qreal spare = std::max(0.0, inner.height() - bars - square);
    qreal y = inner.top() + spare / 2;
    QList<QRectF> boxes;
    boxes << along(inner, rtl, 0, y, inner.width() * 0.75, kBar);
    y += kBar + kGap;
    boxes << along(inner, rtl, 0, y, inner.width() * 0.45, kBar);
    y += kBar + kGap;
    for (int i = 0; i < 3; ++i)
        boxes << along(inner, rtl, i * (square + kSquareGap), y, square, square);
    // Follows the third square after the same gap, starting at 3 * 48 = 144 for full squares, and
    // is centred on their height: (40 - 20) / 2 = 10 down.
    boxes << along(inner, rtl, 3 * (square + kSquareGap), y + (square - 20) / 2, 20, 20);
    y += square + kGap;
    boxes << along(inner, rtl, 0, y, inner.width() * 0.3, kBar);
    return boxes;
}

void FindWhatYouNeedShimmerCard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    ShimmerBand::paintCard(p, this, cardRect(), kRadius);
    const QList<QRectF> parts = boxes();
    for (int i = 0; i < parts.size(); ++i) {
        if (i == 5) {
            // The arrow that leads on, pointing the reading way.
            const QRectF arrow = parts[i];
            const QPixmap icon = MaterialIcons::pixmap(QStringLiteral("arrow_forward"), int(arrow.width()),
                                                       WidgetStyle::hintColor(this), devicePixelRatioF(),
                                                       layoutDirection());
            p.drawPixmap(arrow.topLeft(), icon);
            continue;
        }
        // Entries 2 to 4 are the squares; the bars get half their height as radius, which makes
        // their ends round.
        ShimmerBand::fillRect(p, this, parts[i], i >= 2 && i <= 4 ? 6.0 : kBar / 2);
    }
}

#include "moc_find_what_you_need_shimmer.cpp"
