/*
 * Draws an asset into a transparent canvas of device pixels, tints it if asked, and keeps the
 * finished pixmap in QPixmapCache. Vector pictures are rendered directly at the fitted size;
 * bitmaps pass through decodedAsset, which has a second cache of decoded sources shared between
 * sizes and guarded by a mutex. A request thus falls through from finished pixmap to decoded
 * source to file.
 */
#include "common/basewidget/asset_picture.h"
#include "common/basewidget/widget_style.h"

#include <QCache>
#include <QImageReader>
#include <QMutex>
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
    // The reader takes the size without decoding the pixels, and gives an invalid size when it
    // cannot tell.
    return reader.size();
}

namespace {

// Small pictures of the program's own are decoded once at their own size and kept: the
// same placeholder drawn at a new size is scaled from memory instead of read and inflated
// again (a 512-pixel picture took a few milliseconds of a frame). Larger ones are decoded
// straight to the size asked.
constexpr qint64 kKeptSourceBytes = 4 * 1024 * 1024;

QImage decodedAsset(const QString &resolved, QSize devicePixels, ImageFit fit)
{
    static QMutex lock;
    // Costs are counted in KiB, so the limit is 4 * 4096 = 16384 KiB, or four sources of the
    // largest size kept.
    static QCache<QString, QImage> sources(4 * kKeptSourceBytes / 1024);
    // Scaled as the reader would have scaled it while decoding.
    const auto fitted = [&](const QImage &source) {
        const QSize size = ImageFitting::decodeSize(source.size(), devicePixels, fit);
        return size.isValid() && size != source.size()
                   ? source.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                   : source;
    };
    {
        // The lock is held through the scaling because the cache owns `kept`: an insert from
        // another thread could evict and delete it meanwhile.
        QMutexLocker locked(&lock);
        if (const QImage *kept = sources.object(resolved))
            return fitted(*kept);
    }
    QImageReader reader(resolved);
    const QSize own = reader.size();
    // Four bytes are reckoned per pixel: 1024 x 1024 comes to exactly 4 MiB and is still kept,
    // 1025 x 1024 is not. A picture whose size is unknown before decoding is read whole and not
    // kept.
    const bool keep = own.isValid() && qint64(own.width()) * own.height() * 4 <= kKeptSourceBytes;
    if (own.isValid() && !keep)
        reader.setScaledSize(ImageFitting::decodeSize(own, devicePixels, fit));
    QImage image = reader.read();
    if (keep && !image.isNull()) {
        QMutexLocker locked(&lock);
        // The cache takes ownership of the copy. The added 1 keeps the cost above zero for
        // pictures under 1 KiB.
        sources.insert(resolved, new QImage(image), int(image.sizeInBytes() / 1024) + 1);
        return fitted(image);
    }
    return image;
}

} // namespace

QPixmap AssetPicture::render(const QString &path, QSize box, std::optional<QColor> color, ImageFit fit,
                             qreal devicePixelRatio)
{
    if (box.isEmpty() || path.isEmpty())
        return {};
    devicePixelRatio = qMax<qreal>(1.0, devicePixelRatio);
    // The key holds everything that changes the pixels. Leaving out the colour or the ratio would
    // hand one caller another's picture.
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
    // A box of 24 x 24 at a ratio of 1.5 is drawn on 36 x 36 pixels.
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
            // A vector picture without a size of its own is taken to have the canvas's shape.
            const QSize own = renderer.defaultSize().isEmpty() ? devicePixels : renderer.defaultSize();
            const QSize drawn = ImageFitting::drawnSize(own, devicePixels, fit);
            QRectF where(QPointF(0, 0), QSizeF(drawn));
            where.moveCenter(target.center());
            // The drawn size can exceed the canvas, depending on the fit, so what sticks out is
            // cut off.
            p.setClipRect(target);
            renderer.render(&p, where);
        } else {
            const QImage image = decodedAsset(resolved, devicePixels, fit);
            if (image.isNull())
                return {};
            ImageFitting::paint(p, target, image, fit);
        }
        // SourceIn keeps the alpha already drawn and replaces its colour, so transparent parts
        // stay transparent and soft edges stay soft.
        if (color) {
            p.setCompositionMode(QPainter::CompositionMode_SourceIn);
            p.fillRect(target, *color);
        }
    }
    // The inner block has ended the painter by now; the canvas must not be moved away while one is
    // still active on it.
    QPixmap pixmap = QPixmap::fromImage(std::move(canvas));
    pixmap.setDevicePixelRatio(devicePixelRatio);
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}
