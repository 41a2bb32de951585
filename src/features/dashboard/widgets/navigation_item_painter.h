#pragma once
#include "features/dashboard/domain/models/navigation_model.h"
#include <QColor>
#include <QPainter>
#include <QRect>

// Drawing shared by the bottom bar and the side bar.
namespace NavigationPaint {

inline const QColor teal() { return QColor(0xFF0D5670); }
inline const QColor gold() { return QColor(0xFFC9AE53); }
// White in the dark theme, teal in the light one.
QColor baseColor(bool dark);
// The tab's icon tinted in `color`.
QPixmap tintedIcon(const QString &assetName, const QColor &color, int size);
// The gold pill at the top end corner of an icon; the end follows the direction.
void drawBadge(QPainter &p, const QRect &iconRect, int count, Qt::LayoutDirection direction);

} // namespace NavigationPaint
