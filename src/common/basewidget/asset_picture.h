#pragma once
#include "common/basewidget/image_fit.h"
#include <QColor>
#include <QPixmap>
#include <QString>
#include <optional>

// Pictures from the program's assets, drawn at a size: vector pictures (".svg") are
// rendered sharp at any size, bitmaps scaled. A colour paints the picture's shape in
// that colour (source-in), which is how icons follow the theme.
class AssetPicture final
{
public:
    static bool isSvg(const QString &path);
    // The picture's own size in logical pixels; empty when the asset is missing or broken.
    static QSize intrinsicSize(const QString &path);
    // A `box`-sized picture (transparent around it when the fit leaves room); a null
    // pixmap when the asset cannot be read.
    static QPixmap render(const QString &path, QSize box, std::optional<QColor> color = std::nullopt,
                          ImageFit fit = ImageFit::contain, qreal devicePixelRatio = 1.0);
};
