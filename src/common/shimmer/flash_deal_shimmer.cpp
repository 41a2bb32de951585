/*
 * Draws the countdown and the thin bar itself and places a child carousel of card placeholders
 * beneath them. All sizes are worked out on demand from the current width and width class, so
 * nothing is cached between a resize and a paint. heightForWidth() and resizeEvent() add up the
 * same stack of bars and gaps and must stay in step. The cards take their rectangles from their
 * own size, since the carousel draws them at different sizes.
 */
#include "common/shimmer/flash_deal_shimmer.h"

#include "common/basewidget/carousel_widget.h"
#include "common/basewidget/shimmer_band.h"
#include "common/shimmer/shimmer_parts.h"
#include "helper/responsive_helper.h"

#include <QPainter>

using ShimmerParts::along;

namespace {
constexpr qreal kAspectRatio = 16.0 / 9.0;
constexpr qreal kRadius = 10.0;
constexpr qreal kInset = 6.0;

// Read when the carousel is built and again for each height question and resize, as the width
// class may have changed by then.
qreal pageFraction(const QWidget *widget) { return ResponsiveHelper::isTab(widget) ? 0.5 : 0.7; }
} // namespace

FlashDealShimmer::FlashDealShimmer(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FlashDealShimmer"));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    m_band = new ShimmerBand(this);
    CarouselOptions options;
    options.aspectRatio = kAspectRatio;
    options.viewportFraction = pageFraction(this);
    options.enableInfiniteScroll = true;
    options.enlargeCenterPage = true;
    options.enlargeFactor = 0.4;
    options.autoPlay = false;
    m_carousel = new CarouselWidget(options, this);
    // Nothing to turn to: the cards stay where they are.
    m_carousel->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Without focus, key presses do not reach the carousel either.
    m_carousel->setFocusPolicy(Qt::NoFocus);
    m_carousel->setPages(kCards, [](int) { return new FlashDealShimmerCard; }, QStringLiteral("shimmer"));
}

int FlashDealShimmer::countdownHeight() const { return ResponsiveHelper::isTab(this) ? 100 : 70; }
int FlashDealShimmer::squareSize() const { return ResponsiveHelper::isTab(this) ? 70 : 50; }
int FlashDealShimmer::thinBarHeight() const { return ResponsiveHelper::isTab(this) ? 30 : 10; }

int FlashDealShimmer::carouselHeightFor(int width) const
{
    return ShimmerParts::carouselHeight(this, width, pageFraction(this), kAspectRatio, kDesktopCardWidth);
}

// The part above the carousel is 70 + 10 + 10 + 10 = 100 high, or 100 + 10 + 30 + 10 = 150 at
// tablet width.
int FlashDealShimmer::heightForWidth(int width) const
{
    return countdownHeight() + kSpacing + thinBarHeight() + kSpacing + carouselHeightFor(width);
}

QRectF FlashDealShimmer::countdownRect() const { return {0, 0, qreal(width()), qreal(countdownHeight())}; }

// At 400 wide outside tablet width the bar is 380 long, the squares with their gaps take 4 * 50 +
// 3 * 8 = 224, and each outer box gets (380 - 224 - 16) / 2 = 70. The squares start at 78, 136,
// 194 and 252 from the reading start.
QList<QRectF> FlashDealShimmer::countdownBoxes() const
{
    const QRectF bar = countdownRect().adjusted(kSpacing, 0, -kSpacing, 0);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const qreal square = squareSize();
    const qreal gap = 8;
    const qreal squares = 4 * square + 3 * gap;
    // On a bar too narrow for the squares the outer boxes shrink to nothing rather than to a
    // negative length; the squares keep their size.
    const qreal stretch = std::max(0.0, (bar.width() - squares - 2 * gap) / 2);
    const qreal squareTop = bar.top() + (bar.height() - square) / 2;
    const qreal boxHeight = square * 0.4;
    const qreal boxTop = bar.top() + (bar.height() - boxHeight) / 2;
    QList<QRectF> boxes;
    boxes << along(bar, rtl, 0, boxTop, stretch, boxHeight);
    for (int i = 0; i < 4; ++i)
        boxes << along(bar, rtl, stretch + gap + i * (square + gap), squareTop, square, square);
    boxes << along(bar, rtl, bar.width() - stretch, boxTop, stretch, boxHeight);
    return boxes;
}

QRectF FlashDealShimmer::thinBarRect() const
{
    return {qreal(kSpacing), qreal(countdownHeight() + kSpacing), qreal(width() - 2 * kSpacing),
            qreal(thinBarHeight())};
}

void FlashDealShimmer::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Must equal what heightForWidth() puts above the carousel, or the carousel would not fit the
    // height asked for.
    const int top = countdownHeight() + kSpacing + thinBarHeight() + kSpacing;
    ShimmerParts::placeCarousel(m_carousel, this, top, pageFraction(this), kDesktopCardWidth);
}

void FlashDealShimmer::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    for (const QRectF &box : countdownBoxes())
        ShimmerBand::fillRect(p, this, box, 6);
    ShimmerBand::fillRect(p, this, thinBarRect(), thinBarHeight() / 2.0);
}

FlashDealShimmerCard::FlashDealShimmerCard(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FlashDealShimmerCard"));
}

QRectF FlashDealShimmerCard::cardRect() const { return QRectF(rect()).adjusted(5, 2, -5, -5); }

// The rows below end 60 under the picture, so keeping 62 free leaves them just inside. An inner
// height of 200 gives min(138, 120) = 120 outside tablet width, 100 gives 38, and 91 would leave
// only 29, so the picture takes all 91.
QRectF FlashDealShimmerCard::imageRect() const
{
    const QRectF card = cardRect().adjusted(kInset, kInset, -kInset, -kInset);
    const qreal wanted = ResponsiveHelper::isTab(this) ? 300 : 120;
    // What the rows below need stays free on a small card; a card too small for them
    // (far from the centre) is all picture.
    const qreal height = card.height() - 62 >= 30 ? std::min(card.height() - 62, wanted) : card.height();
    // A card smaller than its insets gets an empty picture instead of a negative height.
    return {card.left(), card.top(), card.width(), std::max(0.0, height)};
}

QRectF FlashDealShimmerCard::starRect() const
{
    const QRectF inner = cardRect().adjusted(12, 0, -12, 0);
    return along(inner, layoutDirection() == Qt::RightToLeft, 0, imageRect().bottom() + 10, 14, 14);
}

QList<QRectF> FlashDealShimmerCard::bars() const
{
    const QRectF inner = cardRect().adjusted(12, 0, -12, 0);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const qreal top = imageRect().bottom() + 10;
    // The first bar starts 20 in, past the 14 wide star and a gap of 6, and 2 down, which centres
    // its 10 on the star's 14.
    return {along(inner, rtl, 20, top + 2, 40, 10), along(inner, rtl, 0, top + 22, inner.width() * 0.8, 10),
            along(inner, rtl, 0, top + 40, inner.width() * 0.5, 10)};
}

void FlashDealShimmerCard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRectF card = cardRect();
    ShimmerBand::paintCard(p, this, card, kRadius);
    ShimmerBand::fillRect(p, this, imageRect(), 8);
    // A card far from the centre is drawn small: what does not fit in it is left out.
    const QRectF inside = card.adjusted(0, 0, 0, -kInset);
    // When the picture takes the whole card it ends on the lower edge of `inside`, so the star and
    // the bars fall outside and are skipped.
    if (inside.contains(starRect()))
        ShimmerParts::paintStar(p, this, starRect());
    for (const QRectF &bar : bars())
        if (inside.contains(bar))
            ShimmerBand::fillRect(p, this, bar, 5);
}

#include "moc_flash_deal_shimmer.cpp"
