/*
 * Looks a drawing up in QPixmapCache and runs the draw callback only when it is not there.
 * cachedRoundedFace builds a key from the fields of a RoundedFace and goes through cachedFace,
 * while HeldRoundedFace keeps the last result in front of both. A pixmap evicted from the shared
 * cache is simply drawn again.
 */
#include "common/basewidget/cached_face.h"

#include <QPainter>
#include <QPixmapCache>

QPixmap cachedFace(const QString &key, const QSize &size, qreal ratio, const std::function<void(QPainter &)> &draw)
{
    QPixmap face;
    if (QPixmapCache::find(key, &face))
        return face;
    face = QPixmap(size * ratio);
    // The ratio is set before painting, so the callback draws in logical coordinates: a 40 x 20
    // face at ratio 2 has 80 x 40 pixels but is still drawn as 40 x 20.
    face.setDevicePixelRatio(ratio);
    face.fill(Qt::transparent);
    QPainter painter(&face);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    // The painter has to let go of the pixmap before it is shared with the cache.
    painter.end();
    QPixmapCache::insert(key, face);
    return face;
}

QPixmap cachedRoundedFace(const RoundedFace &face, qreal ratio)
{
    // A field added to RoundedFace must be added here too, or faces that differ in it would share
    // one picture.
    const QString key = QStringLiteral("rounded:%1x%2@%3:%4:%5:%6:%7:%8:%9")
                            .arg(face.size.width())
                            .arg(face.size.height())
                            .arg(ratio)
                            .arg(face.radius)
                            .arg(face.fill.rgba())
                            .arg(face.ring.isValid() ? face.ring.rgba() : 0u)
                            .arg(face.ringWidth)
                            .arg(face.ringInset)
                            .arg(face.inset);
    return cachedFace(key, face.size, ratio, [&face](QPainter &painter) {
        const QRectF box = QRectF(QPointF(0, 0), QSizeF(face.size)).adjusted(face.inset, face.inset, -face.inset, -face.inset);
        painter.setPen(Qt::NoPen);
        painter.setBrush(face.fill);
        painter.drawRoundedRect(box, face.radius, face.radius);
        if (face.ring.isValid() && face.ringWidth > 0) {
            // The radius shrinks with the box, so the ring's corners stay concentric with the
            // fill's.
            const qreal in = face.ringInset;
            painter.setPen(QPen(face.ring, face.ringWidth));
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(box.adjusted(in, in, -in, -in), face.radius - in, face.radius - in);
        }
    });
}

const QPixmap &HeldRoundedFace::pixmap(const RoundedFace &face, qreal ratio)
{
    // The ratio is compared as well, so a move to a screen of another density fetches a new face.
    if (!m_face || !(*m_face == face) || m_ratio != ratio) {
        m_pixmap = cachedRoundedFace(face, ratio);
        m_face = face;
        m_ratio = ratio;
    }
    return m_pixmap;
}
