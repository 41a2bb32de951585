#include "common/basewidget/cached_face.h"

#include <QPainter>
#include <QPixmapCache>

QPixmap cachedFace(const QString &key, const QSize &size, qreal ratio, const std::function<void(QPainter &)> &draw)
{
    QPixmap face;
    if (QPixmapCache::find(key, &face))
        return face;
    face = QPixmap(size * ratio);
    face.setDevicePixelRatio(ratio);
    face.fill(Qt::transparent);
    QPainter painter(&face);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    painter.end();
    QPixmapCache::insert(key, face);
    return face;
}
