#pragma once
#include <QColor>
#include <functional>
#include <optional>

// Colours that follow the dark-mode flag of the run's ThemeController (handed in by the
// root context of navigatorKey; light when there is none yet). "Primary" is the current
// theme's own primary colour.
class ColorResources final
{
public:
    // What the colours follow, asked at every colour: whether the run's theme is dark,
    // and its primary colour. None (no function, or an answer of none) gives the light
    // colours and the brand's primary. The root context hands in its ThemeController.
    static void readThemeWith(std::function<std::optional<bool>()> dark,
                            std::function<std::optional<QColor>()> primary);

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
