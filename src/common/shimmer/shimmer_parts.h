#pragma once
#include <QRectF>

class CarouselWidget;
class QPainter;
class QWidget;

// What the home's loading placeholders draw alike.
namespace ShimmerParts {

// A box `length` long from `start` past the reading start of `area` (its right edge
// in a right-to-left layout), `top` down.
QRectF along(const QRectF &area, bool rtl, qreal start, qreal top, qreal length, qreal height);

// The orange rating star of the card placeholders, in `box`.
void paintStar(QPainter &painter, const QWidget *on, const QRectF &box);

// A placeholder carousel `width` wide on its owner's window: `aspectRatio` (width to
// height) with pages `fraction` of the width, until a page would pass `maxPageWidth`
// on a desktop window; there a page keeps that width and its shape, and more of the
// neighbours show. `carouselHeight` is its height, `placeCarousel` sizes the carousel
// to the rest of its owner below `top`, across it.
int carouselHeight(const QWidget *owner, int width, qreal fraction, qreal aspectRatio, int maxPageWidth);
void placeCarousel(CarouselWidget *carousel, const QWidget *owner, int top, qreal fraction, int maxPageWidth);

} // namespace ShimmerParts
