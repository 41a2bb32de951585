#include "common/basewidget/image_fit.h"

#include <QPainter>
#include <QPixmap>
#include <cmath>

namespace ImageFitting {

QSize drawnSize(QSize picture, QSize box, ImageFit fit)
{
    if (picture.isEmpty())
        return {};
    if (box.isEmpty())
        return picture;
    switch (fit) {
    case ImageFit::cover:
        return picture.scaled(box, Qt::KeepAspectRatioByExpanding);
    case ImageFit::contain:
        return picture.scaled(box, Qt::KeepAspectRatio);
    case ImageFit::fill:
        return box;
    case ImageFit::scaleDown:
        if (picture.width() <= box.width() && picture.height() <= box.height())
            return picture;
        return picture.scaled(box, Qt::KeepAspectRatio);
    }
    return box;
}

QSize decodeSize(QSize picture, QSize box, ImageFit fit)
{
    const QSize drawn = drawnSize(picture, box, fit);
    if (drawn.isEmpty() || (drawn.width() >= picture.width() && drawn.height() >= picture.height()))
        return picture;
    return drawn.boundedTo(picture).expandedTo(QSize(1, 1));
}

namespace {

// Draws a picture of `logicalSize`, fitted and centred in `box` and clipped to it;
// `draw` paints the picture into the target rectangle it is given.
template<typename Draw>
void paintFitted(QPainter &painter, const QRectF &box, QSizeF logicalSize, ImageFit fit, Draw draw)
{
    const QSize drawn = drawnSize(logicalSize.toSize().expandedTo(QSize(1, 1)), box.size().toSize(), fit);
    QRectF target(QPointF(0, 0), QSizeF(drawn));
    target.moveCenter(box.center());
    // A picture drawn at its own size goes on whole pixels: copied as it is, rather than
    // resampled half a pixel off (blurred, and many times slower).
    const bool ownSize = QSizeF(drawn) == logicalSize;
    if (ownSize)
        target.moveTopLeft(QPointF(std::floor(target.left()), std::floor(target.top())));
    painter.save();
    // Smoothing only where it resamples: with the hint on, the raster engine draws even a
    // straight copy row by row through its worker threads.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, !ownSize);
    painter.setClipRect(box, Qt::IntersectClip);
    draw(target);
    painter.restore();
}

} // namespace

void paint(QPainter &painter, const QRectF &box, const QImage &image, ImageFit fit)
{
    if (image.isNull() || box.isEmpty())
        return;
    paintFitted(painter, box, QSizeF(image.size()) / image.devicePixelRatio(), fit,
                [&](const QRectF &target) { painter.drawImage(target, image); });
}

void paint(QPainter &painter, const QRectF &box, const QPixmap &pixmap, ImageFit fit)
{
    if (pixmap.isNull() || box.isEmpty())
        return;
    paintFitted(painter, box, QSizeF(pixmap.size()) / pixmap.devicePixelRatio(), fit,
                [&](const QRectF &target) { painter.drawPixmap(target, pixmap, QRectF(pixmap.rect())); });
}

} // namespace ImageFitting
