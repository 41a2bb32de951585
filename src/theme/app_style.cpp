/*
 * Paints a scroll bar in two passes: the groove comes from a pixmap in QPixmapCache, and the
 * remaining parts are drawn afresh on top by the base style. The cache key is made of the values
 * the groove's look depends on, so new colours or a new size lead to a new picture without
 * clearing the old. Other controls go straight to the base style.
 */
#include "theme/app_style.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QPointer>
#include <QStyleFactory>
#include <QStyleOptionSlider>

namespace {

// The application's, while it lives.
QPointer<AppStyle> g_installed;

// The position is left out: two 12x400 bars at different places share one picture if the rest
// agrees.
QString grooveKey(const QStyleOptionSlider &bar, qreal ratio)
{
    const QPalette &palette = bar.palette;
    const QPalette::ColorGroup group = palette.currentColorGroup();
    QString key = QStringLiteral("app-style-groove:%1x%2@%3:%4:%5:%6")
                      .arg(bar.rect.width())
                      .arg(bar.rect.height())
                      .arg(ratio)
                      .arg(int(bar.orientation))
                      .arg(int(bar.state & (QStyle::State_Enabled | QStyle::State_Active | QStyle::State_Horizontal)))
                      .arg(int(bar.direction));
    // The colours the groove may be drawn in, rather than the palette's identity: many
    // widgets carry copies of one palette.
    for (QPalette::ColorRole role : {QPalette::Button, QPalette::Window, QPalette::WindowText, QPalette::Dark,
                                     QPalette::Shadow, QPalette::Light, QPalette::Mid, QPalette::Base,
                                     QPalette::Highlight})
        key += QLatin1Char(':') + QString::number(palette.color(group, role).rgba(), 16);
    return key;
}

// An opaque copy of a picture that covers every pixel: copied without blending.
QPixmap opaqueIfCovered(const QPixmap &pixmap)
{
    // This format holds one QRgb per pixel, which the cast of the scan line below relies on.
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(line[x]) != 255)
                return pixmap;
    }
    QPixmap opaque = QPixmap::fromImage(image.convertToFormat(QImage::Format_RGB32));
    // At ratio 2, 24x800 pixels must still cover 12x400 units.
    opaque.setDevicePixelRatio(pixmap.devicePixelRatio());
    return opaque;
}

} // namespace

AppStyle::AppStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

void AppStyle::install()
{
    if (g_installed)
        return;
    // QApplication takes ownership in setStyle(); the QPointer turns null when the style is
    // deleted, and install() can then make another.
    g_installed = new AppStyle;
    QApplication::setStyle(g_installed);
}

bool AppStyle::isInstalled() { return !g_installed.isNull(); }

void AppStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                                  const QWidget *widget) const
{
    const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(option);
    // Transient bars and calls that do not ask for the groove are left whole to the base style, as
    // is an empty rectangle, which gives no pixmap to paint on.
    if (control != CC_ScrollBar || !bar || !(bar->subControls & SC_ScrollBarGroove) || bar->rect.isEmpty()
        || styleHint(SH_ScrollBar_Transient, option, widget)) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    const QString key = grooveKey(*bar, ratio);
    QPixmap groove;
    if (!QPixmapCache::find(key, &groove)) {
        groove = QPixmap(bar->rect.size() * ratio);
        groove.setDevicePixelRatio(ratio);
        // A new pixmap's content is undefined; starting transparent also lets opaqueIfCovered()
        // detect pixels the style left unpainted.
        groove.fill(Qt::transparent);
        QStyleOptionSlider grooveOnly = *bar;
        // The pixmap has its own origin, so the bar's offset is dropped here and returns in
        // drawPixmap().
        grooveOnly.rect = QRect(QPoint(0, 0), bar->rect.size());
        grooveOnly.subControls = SC_ScrollBarGroove;
        grooveOnly.activeSubControls = SC_None;
        QPainter grooveFace(&groove);
        QProxyStyle::drawComplexControl(control, &grooveOnly, &grooveFace, widget);
        // Painting has to end before the pixmap is read and replaced.
        grooveFace.end();
        groove = opaqueIfCovered(groove);
        QPixmapCache::insert(key, groove);
    }
    painter->drawPixmap(bar->rect.topLeft(), groove);
    // Drawn on each call, since the slider moves while the groove stays the same.
    QStyleOptionSlider rest = *bar;
    rest.subControls &= ~SC_ScrollBarGroove;
    QProxyStyle::drawComplexControl(control, &rest, painter, widget);
}
