#pragma once
#include <QImage>
#include <QRect>
#include <QSize>

class QPainter;
class QPixmap;

// How a picture fills its box.
enum class ImageFit {
    cover,   // fills the box, cropping what sticks out
    contain, // whole picture inside the box, letterboxed
    fill,    // stretched to the box
    scaleDown, // like contain, but never larger than the picture itself
};

namespace ImageFitting {

// The size the picture is drawn at for a box.
QSize drawnSize(QSize picture, QSize box, ImageFit fit);
// The size worth decoding for a box: the drawn size, never larger than the picture.
QSize decodeSize(QSize picture, QSize box, ImageFit fit);
// Paints the picture into the box by the rule, centred.
void paint(QPainter &painter, const QRectF &box, const QImage &image, ImageFit fit);
void paint(QPainter &painter, const QRectF &box, const QPixmap &pixmap, ImageFit fit);

} // namespace ImageFitting
