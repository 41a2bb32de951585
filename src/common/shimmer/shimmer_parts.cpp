/*
 * Geometry and drawing shared by the loading placeholders. A carousel's height and its page share
 * both hang on the same test for a page passing its maximum width, so the two stay in step: the
 * owner asks for the height first, then has the carousel placed in the height it got.
 */
#include "common/shimmer/shimmer_parts.h"

#include "common/basewidget/carousel_widget.h"
#include "helper/material_icons.h"
#include "helper/responsive_helper.h"

#include <QPainter>
#include <QWidget>

namespace ShimmerParts {

// Only the area's left and right edges count; `top` is a coordinate of the widget, not an offset
// into the area. In an area from 0 to 360, start 12 and length 50 give x = 12, or 298 right to
// left.
QRectF along(const QRectF &area, bool rtl, qreal start, qreal top, qreal length, qreal height)
{
    const qreal x = rtl ? area.right() - start - length : area.left() + start;
    return {x, top, length, height};
}

void paintStar(QPainter &painter, const QWidget *on, const QRectF &box)
{
    const QPixmap star = MaterialIcons::pixmap(QStringLiteral("star"), int(box.width()), QColor(0xFF, 0xA5, 0x00),
                                               on->devicePixelRatioF());
    painter.drawPixmap(box.topLeft(), star);
}

namespace {
bool capped(const QWidget *owner, int width, qreal fraction, int maxPageWidth)
{
    return ResponsiveHelper::isDesktop(owner) && width * fraction > maxPageWidth;
}
} // namespace

int carouselHeight(const QWidget *owner, int width, qreal fraction, qreal aspectRatio, int maxPageWidth)
{
    // Both formulas agree where the cap sets in, so the height doesn't jump. With 440, 0.95 and
    // 16:9 it stays at 261 from there on.
    if (capped(owner, width, fraction, maxPageWidth))
        return qRound(maxPageWidth / (aspectRatio * fraction));
    return qRound(width / aspectRatio);
}

void placeCarousel(CarouselWidget *carousel, const QWidget *owner, int top, qreal fraction, int maxPageWidth)
{
    const int width = owner->width();
    // The carousel takes the height its owner was given below `top`: what the owner
    // asks for its width, unless a layout that cannot honour it decided otherwise.
    const int height = std::max(0, owner->height() - top);
    // At width 1000 a 440 cap gives a share of 0.44. Width 0 is not capped under a positive
    // maximum, so it never divides.
    const qreal share = capped(owner, width, fraction, maxPageWidth) ? qreal(maxPageWidth) / width : fraction;
    const CarouselOptions &options = carousel->options();
    if (options.height != height || !qFuzzyCompare(options.viewportFraction, share))
        carousel->setSize(height, share);
    carousel->setGeometry(0, top, width, height);
}

} // namespace ShimmerParts
