#pragma once
#include <QColor>
#include <QString>

// The values of one look of the program. Views that need a colour of the theme read
// it here (through ThemeController::theme()); the palette and the style sheet are
// generated from the same values.
struct AppTheme
{
    struct ColorScheme
    {
        QColor seed;
        QColor primary;
        QColor onPrimary;
        QColor secondary;
        QColor onSecondary;
        QColor surface;
        QColor onSurface;
        QColor error;
        QColor outline;
        // Quiet faces (the exit card's "cancel"), used at half strength.
        QColor tertiaryContainer;
    };

    bool isDark = false;
    QString fontFamily;
    // The theme's own primary colour; in the dark theme it differs from
    // colorScheme.primary, and views that read one or the other differ on purpose.
    QColor primaryColor;
    ColorScheme colorScheme;

    QColor scaffoldBackgroundColor;
    QColor cardColor;
    QColor highlightColor;
    QColor hintColor;
    QColor splashColor;
    QColor dividerColor;

    QColor appBarBackground;
    QColor appBarForeground;

    QColor cardBorderColor;
    int cardRadius = 8;

    QColor inputFillColor;
    QColor inputBorderColor;
    QColor inputFocusedBorderColor;
    qreal inputFocusedBorderWidth = 1.5;
    int inputRadius = 8;

    QColor filledButtonBackground;
    QColor filledButtonForeground;
    QColor outlinedButtonColor;
    QColor textButtonColor;
    int buttonRadius = 8;

    QColor progressColor;
};
