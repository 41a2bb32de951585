#include "common/basewidget/asset_picture.h"
#include "common/basewidget/widget_style.h"

#include <QImageReader>
#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>

bool AssetPicture::isSvg(const QString &path)
{
    return path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive);
}

QSize AssetPicture::intrinsicSize(const QString &path)
{
    const QString resolved = WidgetStyle::assetPath(path);
    if (isSvg(path)) {
        QSvgRenderer renderer(resolved);
        return renderer.isValid() ? renderer.defaultSize() : QSize();
    }
    QImageReader reader(resolved);
    return reader.size();
}

QPixmap AssetPicture::render(const QString &path, QSize box, std::optional<QColor> color, ImageFit fit,
                             qreal devicePixelRatio)
{
    if (box.isEmpty() || path.isEmpty())
        return {};
    devicePixelRatio = qMax<qreal>(1.0, devicePixelRatio);
    const QString key = QStringLiteral("asset:%1:%2x%3:%4:%5:%6")
                            .arg(path)
                            .arg(box.width())
                            .arg(box.height())
                            .arg(color ? QString::number(color->rgba(), 16) : QStringLiteral("-"))
                            .arg(int(fit))
                            .arg(devicePixelRatio);
    QPixmap cached;
    if (QPixmapCache::find(key, &cached))
        return cached;

    const QString resolved = WidgetStyle::assetPath(path);
    const QSize devicePixels = (QSizeF(box) * devicePixelRatio).toSize();
    QImage canvas(devicePixels, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    {
        QPainter p(&canvas);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        const QRectF target(QPointF(0, 0), QSizeF(devicePixels));
        if (isSvg(path)) {
            QSvgRenderer renderer(resolved);
            if (!renderer.isValid())
                return {};
            const QSize own = renderer.defaultSize().isEmpty() ? devicePixels : renderer.defaultSize();
            const QSize drawn = ImageFitting::drawnSize(own, devicePixels, fit);
            QRectF where(QPointF(0, 0), QSizeF(drawn));
            where.moveCenter(target.center());
            p.setClipRect(target);
            renderer.render(&p, where);
        } else {
            QImageReader reader(resolved);
            const QSize own = reader.size();
            if (own.isValid())
                reader.setScaledSize(ImageFitting::decodeSize(own, devicePixels, fit));
            const QImage image = reader.read();
            if (image.isNull())
                return {};
            ImageFitting::paint(p, target, image, fit);
        }
        if (color) {
            p.setCompositionMode(QPainter::CompositionMode_SourceIn);
            p.fillRect(target, *color);
        }
    }
    QPixmap pixmap = QPixmap::fromImage(std::move(canvas));
    pixmap.setDevicePixelRatio(devicePixelRatio);
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}
