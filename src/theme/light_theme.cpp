/*
 * Builds the light look anew on each call and returns it by value, so a caller owns its copy. The
 * accents come from the brand constants, while the neutral shades are literals repeated across
 * fields that are meant to match.
 */
#include "theme/light_theme.h"
#include "theme/brand_colors.h"

AppTheme light()
{
    AppTheme t;
    t.isDark = false;
    t.fontFamily = QString::fromLatin1(BrandColors::fontFamily);
    t.primaryColor = QColor::fromRgba(BrandColors::primary);
    t.colorScheme.seed = QColor::fromRgba(BrandColors::primary);
    // Here the scheme's primary and primaryColor are both the brand teal, so a mix-up of the two
    // shows only in the dark look.
    t.colorScheme.primary = QColor::fromRgba(BrandColors::primary);
    t.colorScheme.onPrimary = QColor::fromRgba(0xFFFFFFFF);
    t.colorScheme.secondary = QColor::fromRgba(BrandColors::secondary);
    t.colorScheme.onSecondary = QColor::fromRgba(0xFF1F2937);
    t.colorScheme.surface = QColor::fromRgba(0xFFFFFFFF);
    t.colorScheme.onSurface = QColor::fromRgba(0xFF1F2937);
    t.colorScheme.error = QColor::fromRgba(0xFFB42318);
    t.colorScheme.outline = QColor::fromRgba(0xFFE4EAF0);
    t.colorScheme.tertiaryContainer = QColor::fromRgba(0xFFBFDCE5);

    t.scaffoldBackgroundColor = QColor::fromRgba(0xFFF8FAFC);
    // White cards stand on the slightly grey page set above.
    t.cardColor = QColor::fromRgba(0xFFFFFFFF);
    t.highlightColor = QColor::fromRgba(0xFFFFFFFF);
    t.hintColor = QColor::fromRgba(0xFF64748B);
    t.splashColor = QColor(Qt::transparent);
    // The outline's value again, used for the card and input borders too.
    t.dividerColor = QColor::fromRgba(0xFFE4EAF0);

    t.appBarBackground = QColor::fromRgba(0xFFFFFFFF);
    t.appBarForeground = QColor::fromRgba(0xFF1F2937);

    t.cardBorderColor = QColor::fromRgba(0xFFE4EAF0);
    t.inputFillColor = QColor::fromRgba(0xFFFFFFFF);
    t.inputBorderColor = QColor::fromRgba(0xFFE4EAF0);
    // The focused width is not set, so it keeps the default of 1.5.
    t.inputFocusedBorderColor = QColor::fromRgba(BrandColors::primary);

    t.filledButtonBackground = QColor::fromRgba(BrandColors::primary);
    t.filledButtonForeground = QColor::fromRgba(0xFFFFFFFF);
    t.outlinedButtonColor = QColor::fromRgba(BrandColors::primary);
    t.textButtonColor = QColor::fromRgba(BrandColors::primary);
    t.progressColor = QColor::fromRgba(BrandColors::primary);
    return t;
}
