#pragma once
#include "theme/app_theme.h"
#include <QString>

// The one application style sheet, generated from a theme's values. Besides the
// standard controls it styles these hooks (set with QWidget::setProperty):
//   QPushButton  variant="outlined" | "text"   (default: the filled button)
//   QFrame       card=true                     (card colour, border, radius 8)
//   QWidget      appBar=true                   (app bar colours; needs Qt::WA_StyledBackground)
//   QLabel       hint=true                     (hint colour)
//   QLabel       error=true                    (the scheme's error colour)
//   QWidget      page=true                     (page background; needs Qt::WA_StyledBackground)
class ThemeStyleSheet final
{
public:
    static QString build(const AppTheme &theme);
};
