/*
 * Draws the store cards from rectangles that are worked out anew at each call from the widget's
 * width, its layout direction and the fixed sizes. The geometry forms a chain: the card gives the
 * banner, the banner's bottom edge places the logo, star and bars, and painting goes through the
 * same methods. Moving one box therefore moves those that hang on it.
 */
#include "common/shimmer/top_store_shimmer.h"

#include "common/basewidget/shimmer_band.h"
#include "common/shimmer/shimmer_parts.h"

#include <QPainter>

using ShimmerParts::along;

TopStoreShimmer::TopStoreShimmer(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TopStoreShimmer"));
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_band = new ShimmerBand(this);
}

// Half a spacing stands before the first card, so left to right the cards start at x = 5 and 255.
// Each is 144 high from y = 2, which leaves 4 below it.
QRectF TopStoreShimmer::cardRect(int index) const
{
    // The strip's cards run from the reading start; what passes the end is cut off as
    // in a list that scrolls sideways.
    const QRectF strip(0, 0, width(), kHeight);
    return along(strip, layoutDirection() == Qt::RightToLeft, kSpacing / 2.0 + index * (kCardWidth + kSpacing), 2,
                 kCardWidth, kHeight - 6);
}

QRectF TopStoreShimmer::bannerRect(int index) const
{
    const QRectF card = cardRect(index);
    return {card.left(), card.top(), card.width(), qreal(kBannerHeight)};
}

// The banner ends at y = 62, so the logo runs from 32 to 82: 30 over the banner and 20 below it.
QRectF TopStoreShimmer::logoRect(int index) const
{
    const QRectF banner = bannerRect(index);
    return along(banner, layoutDirection() == Qt::RightToLeft, 12, banner.bottom() - kLogoRaise, kLogo, kLogo);
}

QRectF TopStoreShimmer::starRect(int index) const
{
    // The column beside the logo: 12 before the logo, 12 after it and 12 at the card's end leave
    // 240 - 50 - 36 = 154. Its height is 0 because only its left and right edges are used. `bars`
    // builds the same column and must change with it.
    const QRectF rest = along(cardRect(index), layoutDirection() == Qt::RightToLeft, 12 + kLogo + 12, 0,
                              kCardWidth - kLogo - 36, 0);
    return along(rest, layoutDirection() == Qt::RightToLeft, 0, bannerRect(index).bottom() + 30, 14, 14);
}

QList<QRectF> TopStoreShimmer::bars(int index) const
{
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const QRectF rest = along(cardRect(index), rtl, 12 + kLogo + 12, 0, kCardWidth - kLogo - 36, 0);
    const qreal star = starRect(index).top();
    // The rating bars follow the 14 wide star from 20 and 90 and end at 150, within the 154 of the
    // column. Being 10 high, they start 2 below the star's top to share its middle.
    return {along(rest, rtl, 0, bannerRect(index).bottom() + 8, rest.width() * 0.8, 12),
            along(rest, rtl, 20, star + 2, 60, 10), along(rest, rtl, 20 + 60 + 10, star + 2, 60, 10)};
}

void TopStoreShimmer::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    for (int card = 0; card < kCards; ++card) {
        ShimmerBand::paintCard(p, this, cardRect(card), 10);
        // The banner takes the card's top corners.
        const QRectF banner = bannerRect(card);
        QPainterPath top;
        top.addRoundedRect(banner, 10, 10);
        // A rectangle over the lower half squares the bottom corners that the rounded rectangle
        // would leave, so the banner is rounded only at the top.
        QPainterPath squareBottom;
        squareBottom.addRect(banner.adjusted(0, banner.height() / 2, 0, 0));
        ShimmerBand::fill(p, this, top.united(squareBottom));
        // The logo stands out of the banner on a ring of the card's colour.
        const QRectF logo = logoRect(card);
        // Painted after the banner and before the logo, or it would be hidden by the one or hide
        // the other. The 56 square with radius 28 is a circle, showing 3 around the logo.
        ShimmerBand::paintCard(p, this, logo.adjusted(-3, -3, 3, 3), logo.width() / 2 + 3, false);
        ShimmerBand::fillEllipse(p, this, logo);
        ShimmerParts::paintStar(p, this, starRect(card));
        for (const QRectF &bar : bars(card))
            ShimmerBand::fillRect(p, this, bar, 5);
    }
}

#include "moc_top_store_shimmer.cpp"
