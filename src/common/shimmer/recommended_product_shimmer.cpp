/*
 * Paints one wide card with a picture at the reading start and a star, bars and a button shape
 * beside it. cardRect() is the base of all the geometry: the picture and the text area are cut
 * from it, and the star and bars from the text area, so a change there moves everything. Each
 * rectangle is worked out anew from the current size and reading direction.
 */
#include "common/shimmer/recommended_product_shimmer.h"

#include "common/basewidget/shimmer_band.h"
#include "common/shimmer/shimmer_parts.h"

#include <QPainter>

using ShimmerParts::along;

namespace {
constexpr qreal kPadding = 14;
} // namespace

RecommendedProductShimmer::RecommendedProductShimmer(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("RecommendedProductShimmer"));
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_band = new ShimmerBand(this);
}

QRectF RecommendedProductShimmer::cardRect() const { return QRectF(rect()).adjusted(1, 1, -1, -4); }

QRectF RecommendedProductShimmer::pictureRect() const
{
    const QRectF card = cardRect();
    return along(card, layoutDirection() == Qt::RightToLeft, kPadding,
                 card.top() + (card.height() - kPicture.height()) / 2, kPicture.width(), kPicture.height());
}

QRectF RecommendedProductShimmer::textArea() const
{
    const QRectF card = cardRect().adjusted(kPadding, kPadding, -kPadding, -kPadding);
    const qreal start = kPicture.width() + kPadding;
    // `start` counts from the padded card, so the text begins one padding after the picture's end.
    // A card too narrow for both gets a text area of width 0.
    return along(card, layoutDirection() == Qt::RightToLeft, start, card.top(), std::max(0.0, card.width() - start),
                 card.height());
}

QRectF RecommendedProductShimmer::starRect() const
{
    const QRectF text = textArea();
    return along(text, layoutDirection() == Qt::RightToLeft, 0, text.top() + 4, 16, 16);
}

QList<QRectF> RecommendedProductShimmer::bars() const
{
    const QRectF text = textArea();
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // On a wide card the bars keep a line's length.
    const qreal w = std::min(text.width(), 420.0);
    // The first bar leaves 24 for the 16 wide star and a gap of 8, and shares its middle line, 12
    // below the text's top. A text area 500 wide is cut to 420, giving bars of 378, 252 and 168.
    // The button hangs from the bottom edge, not from the bars.
    return {along(text, rtl, 24, text.top() + 7, std::min(60.0, w - 24), 10),
            along(text, rtl, 0, text.top() + 32, w * 0.9, 12), along(text, rtl, 0, text.top() + 54, w * 0.6, 12),
            along(text, rtl, 0, text.top() + 76, w * 0.4, 12),
            along(text, rtl, 0, text.bottom() - kButtonHeight, std::min(w, 200.0), kButtonHeight)};
}

void RecommendedProductShimmer::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    ShimmerBand::paintCard(p, this, cardRect(), 10);
    ShimmerBand::fillRect(p, this, pictureRect(), 8);
    ShimmerParts::paintStar(p, this, starRect());
    const QList<QRectF> parts = bars();
    // The last entry is the button; half its height as radius gives it round ends.
    for (int i = 0; i < parts.size(); ++i)
        ShimmerBand::fillRect(p, this, parts[i], i == parts.size() - 1 ? kButtonHeight / 2.0 : 5);
}

#include "moc_recommended_product_shimmer.cpp"
