#pragma once
#include <QPixmap>
#include <QString>
#include <functional>

class QPainter;

// A drawing kept in the program's pixmap cache under its key and copied at every paint:
// drawn once per key, so the key names everything the drawing depends on (size, device
// pixel ratio, colours, state). The painter comes antialiased on a transparent picture of
// `size` at `ratio`.
QPixmap cachedFace(const QString &key, const QSize &size, qreal ratio, const std::function<void(QPainter &)> &draw);
