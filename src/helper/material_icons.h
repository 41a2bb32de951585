#pragma once
#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QRectF>
#include <QString>
#include <QStringList>

class QPainter;

// The stock icons of the screens (arrows, chevrons, eye, star, check, close...) from
// the Material Design icon font that the system installs. Icons are asked for by
// their Material name. Without the font, the few icons a screen cannot work without
// (back, forward, close) are drawn by hand and the rest come out blank, so a missing
// font never breaks a screen.
class MaterialIcons final
{
public:
    // The code point of a named icon, or 0 for a name this table does not know.
    static char32_t codePoint(const QString &name);
    static QStringList names();

    // True once the icon font is loaded.
    static bool fontAvailable();
    // The font's family in the font database, for text layouts (the icons themselves are
    // drawn from the file's glyphs); empty without the font.
    static QString fontFamily();

    // Paints the font's glyph for `code`, `pixelSize` high, centred in `box`. False (and
    // nothing painted) without the font or without a glyph for the code.
    static bool paintCodePoint(QPainter &painter, char32_t code, const QRectF &box, qreal pixelSize,
                               const QColor &color);

    // Arrows and chevrons point the other way in a right-to-left layout.
    static bool isDirectional(const QString &name);

    // The icon in `color`, `size` logical pixels square, for a device pixel ratio.
    static QPixmap pixmap(const QString &name, int size, const QColor &color, qreal devicePixelRatio = 1.0,
                          Qt::LayoutDirection direction = Qt::LeftToRight);
    static QIcon icon(const QString &name, const QColor &color, int size = 24,
                      Qt::LayoutDirection direction = Qt::LeftToRight);

    // Where the font file is looked for; tests point it elsewhere to see the fallback.
    static void setFontPathForTesting(const QString &path);
};
