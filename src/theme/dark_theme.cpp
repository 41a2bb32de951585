/*
 * Fills an AppTheme with the dark colours once and hands out the same constant object on each
 * call. Colours are written as 0xAARRGGBB, and the leading FF makes them opaque. Several fields
 * repeat one value as a literal, so changing a shade means changing each place that carries it.
 */
#include "theme/dark_theme.h"
#include "theme/brand_colors.h"

namespace {

AppTheme buildDark()
{
    AppTheme t;
    t.isDark = true;
    t.fontFamily = QString::fromLatin1(BrandColors::fontFamily);
    t.primaryColor = QColor::fromRgba(BrandColors::primary);
    t.colorScheme.seed = QColor::fromRgba(BrandColors::primary);
    // A lighter teal than the brand's. The focused border, buttons and progress colour below
    // repeat it.
    t.colorScheme.primary = QColor::fromRgba(0xFF62A9BF);
    t.colorScheme.onPrimary = QColor::fromRgba(0xFF003544);
    t.colorScheme.secondary = QColor::fromRgba(BrandColors::secondary);
    t.colorScheme.onSecondary = QColor::fromRgba(0xFF3B2F00);
    t.colorScheme.surface = QColor::fromRgba(0xFF18252B);
    t.colorScheme.onSurface = QColor::fromRgba(0xFFE3E9EC);
    t.colorScheme.error = QColor::fromRgba(0xFFFFB4AB);
    t.colorScheme.outline = QColor::fromRgba(0xFF31434C);
    t.colorScheme.tertiaryContainer = QColor::fromRgba(0xFF3B5A66);

    t.scaffoldBackgroundColor = QColor::fromRgba(0xFF101A1F);
    // Equal to colorScheme.surface, and lighter than the page behind it.
    t.cardColor = QColor::fromRgba(0xFF18252B);
    t.highlightColor = QColor::fromRgba(0xFF23323A);
    t.hintColor = QColor::fromRgba(0xFF9AA8B2);
    t.splashColor = QColor(Qt::transparent);
    t.dividerColor = QColor::fromRgba(0xFF31434C);

    // Same as the scaffold background, so the bar and the page share one colour.
    t.appBarBackground = QColor::fromRgba(0xFF101A1F);
    t.appBarForeground = QColor::fromRgba(0xFFFFFFFF);

    t.cardBorderColor = QColor::fromRgba(0xFF31434C);
    // The dark look keeps the standard controls' own tonal values, derived from the
    // colour scheme.
    t.inputFillColor = QColor::fromRgba(0xFF18252B);
    t.inputBorderColor = QColor::fromRgba(0xFF4A5E68);
    t.inputFocusedBorderColor = QColor::fromRgba(0xFF62A9BF);
    // Replaces the default of 1.5; the radii are not set here and stay at 8.
    t.inputFocusedBorderWidth = 2;

    t.filledButtonBackground = QColor::fromRgba(0xFF62A9BF);
    t.filledButtonForeground = QColor::fromRgba(0xFF003544);
    t.outlinedButtonColor = QColor::fromRgba(0xFF62A9BF);
    t.textButtonColor = QColor::fromRgba(0xFF62A9BF);
    t.progressColor = QColor::fromRgba(0xFF62A9BF);
    return t;
}

} // namespace

const AppTheme &dark()
{
    // Initialised on the first call, thread-safe by the language's rules; the reference stays
    // valid until static objects are destroyed.
    static const AppTheme theme = buildDark();
    return theme;
}
