/*
 * Gives the turning carousel its shape and a factory for its pages, and draws one such page. A
 * page derives its bars from its current size whenever it paints, so it keeps no geometry and
 * needs no step on a resize.
 */
#include "common/shimmer/wallet_bonus_list_shimmer.h"

#include "common/basewidget/shimmer_band.h"
#include "common/shimmer/shimmer_parts.h"

#include <QPainter>

using ShimmerParts::along;

WalletBonusListShimmer::WalletBonusListShimmer(QWidget *parent, std::chrono::milliseconds autoPlayInterval)
    : TurningCardShimmer(QStringLiteral("WalletBonusListShimmer"),
                         {kCards, kAspectRatio, kPageFraction, kDesktopCardWidth},
                         [] { return new WalletBonusShimmerCard; }, autoPlayInterval, parent)
{
}

WalletBonusShimmerCard::WalletBonusShimmerCard(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("WalletBonusShimmerCard"));
}

QRectF WalletBonusShimmerCard::cardRect() const { return QRectF(rect()).adjusted(4, 2, -4, -5); }

QList<QRectF> WalletBonusShimmerCard::bars() const
{
    const QRectF inner = cardRect().adjusted(16, 16, -16, -16);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // The three groups share the height; each bar a sixth of a group's share.
    const qreal group = inner.height() / 3;
    // Below a group height of 24 the bar stays at 4, above 84 at 14.
    const qreal bar = std::clamp(group / 6, 4.0, 14.0);
    QList<QRectF> bars;
    for (int g = 0; g < 3; ++g) {
        // Three bars and the two gaps between them, each one bar high, make 5 bars, centred in the
        // group. With an inner height of 180 a group is 60 and a bar 10, so the first group's bars
        // start 5, 25 and 45 down.
        const qreal top = inner.top() + g * group + (group - 5 * bar) / 2;
        bars << along(inner, rtl, 0, top, inner.width() * 0.8, bar);
        bars << along(inner, rtl, 0, top + 2 * bar, inner.width() * 0.5, bar);
        bars << along(inner, rtl, 0, top + 4 * bar, inner.width() * 0.3, bar);
    }
    return bars;
}

void WalletBonusShimmerCard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    ShimmerBand::paintCard(p, this, cardRect(), 10);
    // A radius of half the height gives the bars round ends at whatever height they were clamped
    // to.
    for (const QRectF &bar : bars())
        ShimmerBand::fillRect(p, this, bar, bar.height() / 2);
}

#include "moc_wallet_bonus_list_shimmer.cpp"
