#include "common/basewidget/image_fit.h"

#include <QPainter>
#include <QPixmap>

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


void paint(QPainter &painter, const QRectF &box, const QImage &image, ImageFit fit)
{
    if (image.isNull() || box.isEmpty())
        return;
    const QSizeF logical = QSizeF(image.size()) / image.devicePixelRatio();
    const QSize drawn = drawnSize(logical.toSize().expandedTo(QSize(1, 1)), box.size().toSize(), fit);
    QRectF target(QPointF(0, 0), QSizeF(drawn));
    target.moveCenter(box.center());
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setClipRect(box, Qt::IntersectClip);
    painter.drawImage(target, image);
    painter.restore();
}

void paint(QPainter &painter, const QRectF &box, const QPixmap &pixmap, ImageFit fit)
{
    if (pixmap.isNull() || box.isEmpty())
        return;
    const QSizeF logical = QSizeF(pixmap.size()) / pixmap.devicePixelRatio();
    const QSize drawn = drawnSize(logical.toSize().expandedTo(QSize(1, 1)), box.size().toSize(), fit);
    QRectF target(QPointF(0, 0), QSizeF(drawn));
    target.moveCenter(box.center());
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setClipRect(box, Qt::IntersectClip);
    painter.drawPixmap(target, pixmap, QRectF(pixmap.rect()));
    painter.restore();
}

} // namespace ImageFitting
