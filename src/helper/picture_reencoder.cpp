/*
 * Loads a picture file, shrinks it when asked and encodes it anew as JPEG. toJpegIn() runs the
 * whole path: read() decodes, then a free file name is picked, and writeJpeg() flattens the
 * picture into that file. Decoding comes first, so a source that cannot be read creates no file.
 */
#include "helper/picture_reencoder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace PictureReencoder {

QImage read(const QString &path, int maxSide)
{
    QImageReader reader(path);
    // The turn is made during read(), so the sides measured below are those of the upright
    // picture.
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull())
        return {};
    // With maxSide 1000 a 4000 × 3000 picture becomes 1000 × 750.
    if (maxSide > 0 && (image.width() > maxSide || image.height() > maxSide))
        image = image.scaled(maxSide, maxSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image;
}

bool writeJpeg(const QImage &image, QIODevice *device, int quality)
{
    // JPEG has no transparency: a transparent picture is laid on white, not on black.
    QImage opaque(image.size(), QImage::Format_RGB32);
    opaque.fill(Qt::white);
    if (image.hasAlphaChannel()) {
        QImage source = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < source.height(); ++y) {
            const auto *from = reinterpret_cast<const QRgb *>(source.constScanLine(y));
            auto *to = reinterpret_cast<QRgb *>(opaque.scanLine(y));
            for (int x = 0; x < source.width(); ++x) {
                const int alpha = qAlpha(from[x]);
                const int rest = 255 - alpha;
                // Premultiplied channels already hold colour times alpha, so only white's share is
                // added: pure red at alpha 128 is stored as (128, 0, 0) and becomes (255, 127,
                // 127). A channel is at most alpha, so no sum passes 255.
                to[x] = qRgb(qRed(from[x]) + rest, qGreen(from[x]) + rest, qBlue(from[x]) + rest);
            }
        }
    } else {
        opaque = image.convertToFormat(QImage::Format_RGB32);
    }
    return opaque.save(device, "JPEG", quality);
}

std::optional<QString> toJpegIn(const QString &source, const QString &folder, int quality, int maxSide)
{
    const QImage image = read(source, maxSide);
    if (image.isNull())
        return std::nullopt;
    QString stem = QFileInfo(source).completeBaseName();
    if (stem.isEmpty())
        stem = QStringLiteral("picture");
    const QDir dir(folder);
    QString path = dir.filePath(stem + QStringLiteral(".jpg"));
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = dir.filePath(QStringLiteral("%1-%2.jpg").arg(stem).arg(n));
    QFile file(path);
    // NewOnly makes the open fail when a file of that name has appeared since the exists() test,
    // so it is not overwritten.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return std::nullopt;
    if (!writeJpeg(image, &file, quality)) {
        file.remove();
        return std::nullopt;
    }
    return path;
}

} // namespace PictureReencoder
