/*
 * Maps a theme's colours onto Qt's palette roles in one pass. Each role is first set for every
 * colour group, then the disabled group's three text roles are replaced with the hint colour.
 */
#include "theme/theme_palette.h"

QPalette ThemePalette::build(const AppTheme &t)
{
    const QColor text = t.colorScheme.onSurface;
    const QColor disabledText = t.hintColor;

    QPalette p;
    p.setColor(QPalette::Window, t.scaffoldBackgroundColor);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, t.inputFillColor);
    p.setColor(QPalette::AlternateBase, t.highlightColor);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::PlaceholderText, t.hintColor);
    p.setColor(QPalette::Button, t.cardColor);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::BrightText, t.colorScheme.error);
    p.setColor(QPalette::Highlight, t.colorScheme.primary);
    p.setColor(QPalette::HighlightedText, t.colorScheme.onPrimary);
    p.setColor(QPalette::Link, t.colorScheme.primary);
    p.setColor(QPalette::LinkVisited, t.colorScheme.primary);
    p.setColor(QPalette::ToolTipBase, t.colorScheme.surface);
    p.setColor(QPalette::ToolTipText, text);
    // lighter(130) is 1.3 times as bright, so on a dark theme the light edge of a bevel derives
    // from the highlight colour.
    p.setColor(QPalette::Light, t.isDark ? t.highlightColor.lighter(130) : QColor(Qt::white));
    p.setColor(QPalette::Midlight, t.highlightColor);
    p.setColor(QPalette::Mid, t.dividerColor);
    p.setColor(QPalette::Dark, t.cardBorderColor.darker(130));
    p.setColor(QPalette::Shadow, QColor(0, 0, 0, t.isDark ? 160 : 60));
    // setColor without a group writes the active, inactive and disabled groups alike, so this must
    // follow the calls above or they would overwrite it.
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, disabledText);
    return p;
}
