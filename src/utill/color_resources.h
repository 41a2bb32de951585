#pragma once
#include <QColor>

// Colours that follow the dark-mode flag of ThemeController (read through the root
// context of navigatorKey; light when there is none yet). "Primary" is the current
// theme's own primary colour.
class ColorResources final
{
public:
    static QColor getHomeBg();
    static QColor getIconBg();
    static QColor iconBg();
    static QColor getImageBg();
    static QColor getPrimary();
    static QColor getReviewRattingColor();
    static QColor getTextTitle();
    static QColor chattingSenderColor();
    static QColor getGreen();
    static QColor getHint();
    static QColor getGrey();
    static QColor getYellow();
    static QColor getRed();
    static QColor getPurple();
    static QColor getLowGreen();
    static QColor visitShop();
    static QColor getTextBg();
    static QColor getChatIcon();
    static QColor getSearchBg();

    static bool isDarkMode();

private:
    static QColor pick(QRgb dark, QRgb light);
    static QColor primary();
};
