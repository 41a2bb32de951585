/*
 * Provides the colours, tinted icons and count badges that the navigation bars and their buttons
 * paint with. Icons are tinted once per name, colour and size and then served from Qt's shared
 * pixmap cache.
 */
#include "features/dashboard/widgets/navigation_item_painter.h"

#include <QPixmapCache>

QColor NavigationPaint::baseColor(bool dark) { return dark ? QColor(Qt::white) : teal(); }

QPixmap NavigationPaint::tintedIcon(const QString &assetName, const QColor &color, int size)
{
    // The colour goes in with its alpha, so the faded unselected icon and the full selected one
    // are separate entries.
    const QString key = QStringLiteral("navicon:%1:%2:%3").arg(assetName).arg(color.rgba()).arg(size);
    QPixmap cached;
    if (QPixmapCache::find(key, &cached))
        return cached;
    QString path = assetName;
    if (!path.startsWith(QLatin1Char(':')))
        path.prepend(QStringLiteral(":/"));
    QImage source(path);
    QImage out(size, size, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    // An image that cannot be loaded leaves the square transparent, and that result is cached too.
    if (!source.isNull()) {
        QPainter p(&out);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRect(0, 0, size, size), source.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        // SourceIn keeps the drawn icon's alpha as a mask and replaces its colours, so the fill
        // must come after the image.
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(out.rect(), color);
    }
    cached = QPixmap::fromImage(out);
    QPixmapCache::insert(key, cached);
    return cached;
}

void NavigationPaint::drawBadge(QPainter &p, const QRect &iconRect, int count, Qt::LayoutDirection direction)
{
    const QString text = badgeText(count);
    if (text.isEmpty())
        return;
    // The badge ignores the user's text scale: a fixed pixel size.
    QFont font = p.font();
    font.setPixelSize(10);
    font.setBold(true);
    p.save();
    p.setFont(font);
    // Text 5 wide still gets a 16 wide round pill; text 20 wide gets 28.
    const int w = qMax(16, QFontMetrics(font).horizontalAdvance(text) + 8);
    const int h = 16;
    // The pill is centred on the icon's end edge, half of it outside the icon.
    const int x = direction == Qt::RightToLeft ? iconRect.left() - w / 2 : iconRect.right() - w / 2;
    const QRect pill(x, iconRect.top() - h / 2, w, h);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(gold());
    p.drawRoundedRect(pill, h / 2.0, h / 2.0);
    p.setPen(teal());
    p.drawText(pill, Qt::AlignCenter, text);
    p.restore();
}
