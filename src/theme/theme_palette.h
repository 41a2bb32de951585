#pragma once
#include "theme/app_theme.h"
#include <QPalette>

// The Qt palette of a theme: what every widget that is not named by the style sheet
// draws with.
class ThemePalette final
{
public:
    static QPalette build(const AppTheme &theme);
};
