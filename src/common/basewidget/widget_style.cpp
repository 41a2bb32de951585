/*
 * Answers what colours, fonts and small shapes a view should draw with, starting from the palette
 * in force rather than from a stored setting. The colour getters go through isDark, which measures
 * the palette's window colour: most then read a field of the matching theme, and the rest choose
 * between two fixed values. Font sizes and the font itself come from Dimensions and AppFonts. The
 * only state kept here is the animation override, which stays in force until it is set again.
 */
#include "common/basewidget/widget_style.h"
#include <QLabel>
#include "theme/app_fonts.h"
#include "theme/dark_theme.h"
#include "theme/light_theme.h"
#include "utill/dimensions.h"
#include "helper/color_helper.h"

#include <QApplication>
#include <QWidget>

namespace {
// Empty means ask the system; a held true or false wins over it.
std::optional<bool> g_animationsOverride;

// A null widget falls back to the application palette, so the colour getters also work before a
// view exists.
QPalette paletteOf(const QWidget *widget)
{
    return widget ? widget->palette() : QApplication::palette();
}
} // namespace

bool WidgetStyle::isDark(const QWidget *widget)
{
    // Lightness runs from 0 to 255, so a window colour of #303030 (48) counts as dark and #FCFCFC
    // (252) as light.
    return paletteOf(widget).color(QPalette::Window).lightness() < 128;
}

AppTheme WidgetStyle::theme(const QWidget *widget)
{
    return isDark(widget) ? dark() : light();
}

QColor WidgetStyle::primary(const QWidget *widget) { return theme(widget).primaryColor; }
QColor WidgetStyle::schemePrimary(const QWidget *widget) { return theme(widget).colorScheme.primary; }
QColor WidgetStyle::secondary(const QWidget *widget) { return theme(widget).colorScheme.secondary; }
QColor WidgetStyle::cardColor(const QWidget *widget) { return theme(widget).cardColor; }
QColor WidgetStyle::hintColor(const QWidget *widget) { return theme(widget).hintColor; }
QColor WidgetStyle::textColor(const QWidget *widget) { return theme(widget).colorScheme.onSurface; }
QColor WidgetStyle::errorColor(const QWidget *widget) { return theme(widget).colorScheme.error; }
QColor WidgetStyle::dividerColor(const QWidget *widget) { return theme(widget).dividerColor; }

QColor WidgetStyle::disabledColor(const QWidget *widget)
{
    return isDark(widget) ? QColor::fromRgba(0xFF3A4850) : QColor::fromRgba(0xFFBDC5CC);
}

// The same values as ColorResources::getHomeBg, taken from the palette the view draws
// with rather than from the theme controller, so that a view restyles with its palette.
QColor WidgetStyle::homeBackground(const QWidget *widget)
{
    return isDark(widget) ? QColor::fromRgba(0xFF3D3D3D) : QColor::fromRgba(0xFFFCFCFC);
}

QColor WidgetStyle::shimmerBase(const QWidget *widget)
{
    return isDark(widget) ? QColor::fromRgba(0xFF23323A) : QColor::fromRgba(0xFFE8ECF0);
}

QColor WidgetStyle::shimmerHighlight(const QWidget *widget)
{
    return isDark(widget) ? QColor::fromRgba(0xFF33454F) : QColor::fromRgba(0xFFF7F9FB);
}

int WidgetStyle::fontSizeExtraSmall() { return Dimensions::fontSizeExtraSmall(); }
int WidgetStyle::fontSizeSmall() { return Dimensions::fontSizeSmall(); }
int WidgetStyle::fontSizeDefault() { return Dimensions::fontSizeDefault(); }
int WidgetStyle::fontSizeLarge() { return Dimensions::fontSizeLarge(); }
int WidgetStyle::fontSizeExtraLarge() { return Dimensions::fontSizeExtraLarge(); }

QFont WidgetStyle::font(int pixelSize, QFont::Weight weight)
{
    QFont f = AppFonts::font(pixelSize);
    f.setWeight(weight);
    return f;
}

// Tries each size downwards and returns the first that fits: from 18 with a minimum of 12 it
// measures 18, 17 and so on to 12. If even the minimum is too wide, the minimum is returned and
// the text overflows `width`, so the caller must allow for that.
QFont WidgetStyle::fittingFont(QFont font, int pixelSize, int minimumPixelSize, const QString &text, int width)
{
    for (int size = pixelSize; size >= minimumPixelSize; --size) {
        font.setPixelSize(size);
        if (QFontMetrics(font).horizontalAdvance(text) <= width)
            return font;
    }
    // Qt accepts only pixel sizes above zero, hence the floor of 1.
    font.setPixelSize(std::max(1, minimumPixelSize));
    return font;
}

QString WidgetStyle::assetPath(const QString &path)
{
    if (path.startsWith(QLatin1Char(':')) || path.startsWith(QLatin1Char('/')))
        return path;
    // Dropping three characters keeps the colon: "qrc:/a.png" becomes ":/a.png", the form QImage
    // and QFile open.
    if (path.startsWith(QLatin1String("qrc:")))
        return path.mid(3);
    return QLatin1String(":/") + path;
}

bool WidgetStyle::animationsEnabled()
{
    if (g_animationsOverride)
        return *g_animationsOverride;
    // On Windows this follows the system's "show animations" choice.
    return QApplication::isEffectEnabled(Qt::UI_General);
}

void WidgetStyle::setAnimationsEnabledForTesting(std::optional<bool> enabled)
{
    g_animationsOverride = enabled;
}

void WidgetStyle::styleTitleAndMessage(const QWidget *owner, QLabel *title, QLabel *message)
{
    title->setFont(font(fontSizeLarge(), QFont::Bold));
    message->setFont(font(fontSizeDefault()));
    QPalette pal = title->palette();
    // The colours come from `owner`, not from the labels, whose own palettes may already carry a
    // colour set here earlier.
    pal.setColor(QPalette::WindowText, textColor(owner));
    title->setPalette(pal);
    pal.setColor(QPalette::WindowText, hintColor(owner));
    message->setPalette(pal);
}

void WidgetStyle::restyleNowAndWhenSettled(QWidget *owner, const std::function<void()> &restyle)
{
    restyle();
    // `owner` is the context of the queued call, so the second run is dropped if it is destroyed
    // first. `restyle` outlives this call and runs twice: it must be repeatable and capture
    // nothing local by reference.
    QMetaObject::invokeMethod(owner, restyle, Qt::QueuedConnection);
}

QPainterPath WidgetStyle::topRoundedPath(const QRectF &r, qreal radius)
{
    QPainterPath shape;
    shape.moveTo(r.bottomLeft());
    shape.lineTo(r.left(), r.top() + radius);
    // The square corner is the control point of the curve. For a 100 by 50 box at the origin with
    // radius 12, it leaves the left edge at (0, 12) and meets the top at (12, 0).
    shape.quadTo(r.topLeft(), QPointF(r.left() + radius, r.top()));
    shape.lineTo(r.right() - radius, r.top());
    shape.quadTo(r.topRight(), QPointF(r.right(), r.top() + radius));
    shape.lineTo(r.bottomRight());
    shape.closeSubpath();
    return shape;
}
