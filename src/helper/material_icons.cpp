/*
 * Turns icon names into tinted pixmaps and icons, drawing each from a glyph of one icon font file.
 * A name is looked up as a code point, the font is loaded on first use, and the glyph is painted
 * centred in a square box; when that fails, a few navigation icons are drawn as strokes instead.
 * The loaded font, the path it came from and the flags that stop repeated attempts are shared by
 * the whole file, while finished pixmaps live in QPixmapCache. Changing the font path must
 * therefore reset all of these together.
 */
#include "helper/material_icons.h"

#include <QFile>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QRawFont>

namespace {

const QString kDefaultFontPath =
    QStringLiteral("/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf");

// Initialised from kDefaultFontPath, so it must stay below it: globals in one file are set up in
// the order they are written.
QString g_fontPath = kDefaultFontPath;
// Records the attempt, not its success; whether the font is usable is read from g_raw.isValid().
bool g_triedLoad = false;
bool g_familyTried = false;
QString g_family;
// The icons are drawn from this file's own glyphs. Through the font database the family
// name may resolve to another copy the system installs (a compressed web font, which
// costs some 15 ms to open), and a text layout would run the font's ligature tables,
// which single code points never need.
QRawFont g_raw;

// Built once, on the first call, and then shared by reference. The keys are exact and
// case-sensitive, and no entry uses code 0, which codePoint() returns for an unknown name.
const QHash<QString, char32_t> &table()
{
    static const QHash<QString, char32_t> map{
        {QStringLiteral("add"), 0xe145},
        {QStringLiteral("arrow_back"), 0xe5c4},
        {QStringLiteral("arrow_back_ios"), 0xe5e0},
        {QStringLiteral("arrow_downward"), 0xe5db},
        {QStringLiteral("arrow_drop_down"), 0xe5c5},
        {QStringLiteral("arrow_forward"), 0xe5c8},
        {QStringLiteral("arrow_forward_ios"), 0xe5e1},
        {QStringLiteral("arrow_upward"), 0xe5d8},
        {QStringLiteral("calendar_today"), 0xe935},
        {QStringLiteral("call"), 0xe0b0},
        {QStringLiteral("call_made"), 0xe0b2},
        {QStringLiteral("camera_alt"), 0xe3b0},
        {QStringLiteral("more_vert"), 0xe5d4},
        {QStringLiteral("cancel"), 0xe5c9},
        {QStringLiteral("check"), 0xe5ca},
        {QStringLiteral("check_box"), 0xe834},
        {QStringLiteral("check_box_outline_blank"), 0xe835},
        {QStringLiteral("check_circle"), 0xe86c},
        {QStringLiteral("chevron_left"), 0xe5cb},
        {QStringLiteral("chevron_right"), 0xe5cc},
        {QStringLiteral("clear"), 0xe14c},
        {QStringLiteral("content_copy"), 0xe14d},
        {QStringLiteral("close"), 0xe5cd},
        {QStringLiteral("delete"), 0xe872},
        {QStringLiteral("edit"), 0xe3c9},
        {QStringLiteral("error"), 0xe000},
        {QStringLiteral("event_note"), 0xe616},
        {QStringLiteral("error_outline"), 0xe001},
        {QStringLiteral("expand_less"), 0xe5ce},
        {QStringLiteral("expand_more"), 0xe5cf},
        {QStringLiteral("favorite"), 0xe87d},
        {QStringLiteral("favorite_border"), 0xe87e},
        {QStringLiteral("filter_list"), 0xe152},
        {QStringLiteral("fullscreen"), 0xe5d0},
        {QStringLiteral("fullscreen_exit"), 0xe5d1},
        {QStringLiteral("help_outline"), 0xe8fd},
        {QStringLiteral("highlight_off"), 0xe888},
        {QStringLiteral("history"), 0xe889},
        {QStringLiteral("home"), 0xe88a},
        {QStringLiteral("image"), 0xe3f4},
        {QStringLiteral("broken_image"), 0xe3ad},
        {QStringLiteral("info"), 0xe88e},
        {QStringLiteral("info_outline"), 0xe88f},
        {QStringLiteral("language"), 0xe894},
        {QStringLiteral("location_on"), 0xe0c8},
        {QStringLiteral("lock_outline"), 0xe899},
        {QStringLiteral("mail_outline"), 0xe0e1},
        {QStringLiteral("notifications"), 0xe7f4},
        {QStringLiteral("pause"), 0xe034},
        {QStringLiteral("person"), 0xe7fd},
        {QStringLiteral("phone"), 0xe0cd},
        {QStringLiteral("play_arrow"), 0xe037},
        {QStringLiteral("public"), 0xe80b},
        {QStringLiteral("refresh"), 0xe5d5},
        {QStringLiteral("remove"), 0xe15b},
        {QStringLiteral("search"), 0xe8b6},
        {QStringLiteral("sentiment_satisfied"), 0xe813},
        {QStringLiteral("attach_file"), 0xe226},
        {QStringLiteral("shopping_cart"), 0xe8cc},
        {QStringLiteral("send"), 0xe163},
        {QStringLiteral("store"), 0xe8d1},
        {QStringLiteral("sort"), 0xe164},
        {QStringLiteral("star"), 0xe838},
        {QStringLiteral("star_border"), 0xe83a},
        {QStringLiteral("star_half"), 0xe839},
        {QStringLiteral("tune"), 0xe429},
        {QStringLiteral("visibility"), 0xe8f4},
        {QStringLiteral("visibility_off"), 0xe8f5},
        {QStringLiteral("wifi_off"), 0xe648},
    };
    return map;
}

void ensureFont()
{
    if (g_triedLoad)
        return;
    // Set before the file is opened, so a missing file is tried once and not again on every icon
    // drawn. g_raw then stays invalid and callers take their failure path.
    g_triedLoad = true;
    QFile file(g_fontPath);
    if (!file.open(QIODevice::ReadOnly))
        return;
    // The 24 is only a starting size, as drawGlyph() sets the size it needs on its own copy.
    g_raw.loadFromData(file.readAll(), 24, QFont::PreferDefaultHinting);
}

// The glyph centred in the box as a line of text would be: its advance across, the
// font's ascent and descent down. False when the font has no glyph for the code.
bool drawGlyph(QPainter &p, char32_t code, const QRectF &box, qreal pixelSize, const QColor &color)
{
    if (!g_raw.isValid() || pixelSize <= 0)
        return false;
    // A copy, so that setting the pixel size leaves the shared g_raw as it was loaded.
    QRawFont raw = g_raw;
    raw.setPixelSize(pixelSize);
    const QList<quint32> glyphs = raw.glyphIndexesForString(QString::fromUcs4(&code, 1));
    // Glyph index 0 is the font's missing-glyph shape; refusing it lets the caller fall back
    // instead of showing an empty box.
    if (glyphs.size() != 1 || glyphs.constFirst() == 0)
        return false;
    const QList<QPointF> advances = raw.advancesForGlyphIndexes(glyphs);
    // Without an advance the box width stands in, which makes the horizontal offset zero and
    // starts the glyph at the left edge.
    const qreal width = advances.isEmpty() ? box.width() : advances.constFirst().x();
    QGlyphRun run;
    run.setRawFont(raw);
    run.setGlyphIndexes(glyphs);
    run.setPositions({QPointF(0, 0)});
    // Glyphs are positioned by their baseline, so the top of the line is found first and the
    // ascent added when drawing. In a box 40 high at y 0, an ascent of 22 and a descent of 2 give
    // a top of 8 and a baseline at 30.
    const qreal top = box.y() + (box.height() - (raw.ascent() + raw.descent())) / 2;
    p.setPen(color);
    p.drawGlyphRun(QPointF(box.x() + (box.width() - width) / 2, top + raw.ascent()), run);
    return true;
}

// Hand-drawn stand-ins for the icons that carry navigation.
bool drawFallback(QPainter &p, const QString &name, const QRectF &box, const QColor &color)
{
    // A tenth of the box width, but at least 1.5: a 24 wide box gets 2.4, and boxes under 15 get
    // the minimum.
    QPen pen(color, qMax<qreal>(1.5, box.width() / 10), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // The area for the arrows, taller than wide: in a 24 by 24 box it runs from 7.2 to 16.8 across
    // and from 6 to 18 down.
    const QRectF r = box.adjusted(box.width() * 0.3, box.height() * 0.25, -box.width() * 0.3, -box.height() * 0.25);
    QPainterPath path;
    if (name == QLatin1String("arrow_back_ios") || name == QLatin1String("chevron_left")
        || name == QLatin1String("arrow_back")) {
        path.moveTo(r.right(), r.top());
        path.lineTo(r.left(), r.center().y());
        path.lineTo(r.right(), r.bottom());
    } else if (name == QLatin1String("arrow_forward_ios") || name == QLatin1String("chevron_right")
               || name == QLatin1String("arrow_forward")) {
        path.moveTo(r.left(), r.top());
        path.lineTo(r.right(), r.center().y());
        path.lineTo(r.left(), r.bottom());
    } else if (name == QLatin1String("close") || name == QLatin1String("clear") || name == QLatin1String("cancel")
               || name == QLatin1String("highlight_off")) {
        const QRectF c = box.adjusted(box.width() * 0.28, box.height() * 0.28, -box.width() * 0.28,
                                      -box.height() * 0.28);
        path.moveTo(c.topLeft());
        path.lineTo(c.bottomRight());
        path.moveTo(c.topRight());
        path.lineTo(c.bottomLeft());
    } else {
        // Nothing has been drawn at this point, though the painter's pen and brush have already
        // been changed.
        return false;
    }
    p.drawPath(path);
    return true;
}

} // namespace

char32_t MaterialIcons::codePoint(const QString &name)
{
    return table().value(name, 0);
}

QStringList MaterialIcons::names()
{
    // A QHash gives its keys in no fixed order, so they are sorted to make the result repeatable.
    QStringList list = table().keys();
    list.sort();
    return list;
}

bool MaterialIcons::fontAvailable()
{
    ensureFont();
    return g_raw.isValid();
}

QString MaterialIcons::fontFamily()
{
    // Added to the font database only when a text layout asks for it: adding a font
    // throws away every font matched so far.
    if (!g_familyTried && fontAvailable()) {
        g_familyTried = true;
        const int id = QFontDatabase::addApplicationFont(g_fontPath);
        const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
        if (!families.isEmpty())
            g_family = families.constFirst();
    }
    return g_family;
}

bool MaterialIcons::paintCodePoint(QPainter &painter, char32_t code, const QRectF &box, qreal pixelSize,
                                   const QColor &color)
{
    return code != 0 && fontAvailable() && drawGlyph(painter, code, box, pixelSize, color);
}

// Tells which icons pixmap() flips for right-to-left layouts. The prefixes also take in the "_ios"
// forms; "arrow_upward" and "arrow_drop_down" stay as they are.
bool MaterialIcons::isDirectional(const QString &name)
{
    return name.startsWith(QLatin1String("arrow_back")) || name.startsWith(QLatin1String("arrow_forward"))
        || name.startsWith(QLatin1String("chevron_"));
}

QPixmap MaterialIcons::pixmap(const QString &name, int size, const QColor &color, qreal devicePixelRatio,
                              Qt::LayoutDirection direction)
{
    // Clamped before the key is built, so sizes 0 and 1 share one cache entry.
    size = qMax(1, size);
    devicePixelRatio = qMax<qreal>(1.0, devicePixelRatio);
    const bool mirror = direction == Qt::RightToLeft && isDirectional(name);
    // Everything that changes the pixels must be part of the key, or one variant would be returned
    // for another. The colour is written as eight hex digits with its alpha, so opaque red is
    // "ffff0000".
    const QString cacheKey = QStringLiteral("mdi:%1:%2:%3:%4:%5")
                                 .arg(name)
                                 .arg(size)
                                 .arg(color.rgba(), 8, 16, QLatin1Char('0'))
                                 .arg(devicePixelRatio)
                                 .arg(mirror);
    QPixmap cached;
    if (QPixmapCache::find(cacheKey, &cached))
        return cached;

    // Allocated in device pixels but painted in logical ones: size 24 at a ratio of 1.5 gives 36
    // by 36 pixels, while the box below stays 24 by 24.
    QPixmap pm(QSize(size, size) * devicePixelRatio);
    pm.setDevicePixelRatio(devicePixelRatio);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    if (mirror) {
        p.translate(size, 0);
        p.scale(-1, 1);
    }
    const QRectF box(0, 0, size, size);
    const char32_t code = codePoint(name);
    if (code == 0 || !fontAvailable() || !drawGlyph(p, code, box, size, color))
        drawFallback(p, name, box, color);
    // Painting ends before the pixmap is copied into the cache and returned.
    p.end();
    QPixmapCache::insert(cacheKey, pm);
    return pm;
}

QIcon MaterialIcons::icon(const QString &name, const QColor &color, int size, Qt::LayoutDirection direction)
{
    QIcon icon;
    // Without an application object the ratio falls back to 1. The icon holds a single pixmap,
    // made for this ratio and size.
    const qreal dpr = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    icon.addPixmap(pixmap(name, size, color, dpr, direction));
    return icon;
}

// An empty path restores the default. The new font is not opened here but on the next use, since
// both attempt flags are cleared.
void MaterialIcons::setFontPathForTesting(const QString &path)
{
    g_fontPath = path.isEmpty() ? kDefaultFontPath : path;
    g_triedLoad = false;
    g_familyTried = false;
    g_family.clear();
    g_raw = QRawFont();
    // The cache key does not include the font path, so pixmaps drawn from the previous font would
    // otherwise still be found. This empties the whole application's pixmap cache, not just the
    // icons.
    QPixmapCache::clear();
}
