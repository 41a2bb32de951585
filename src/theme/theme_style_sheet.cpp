/*
 * Writes the theme out as one Qt style sheet, rule by rule into a single string. Type selectors
 * give the standard controls their base look, and property selectors such as card or variant
 * refine it for the widgets that carry them. Colours go through ColorHelper::css, while radii and
 * the focus width are inserted as numbers. Placeholders are filled lowest number first, so the
 * order of the arg calls must follow the numbering in each rule.
 */
#include "theme/theme_style_sheet.h"
#include "helper/color_helper.h"
#include <QtMath>

QString ThemeStyleSheet::build(const AppTheme &t)
{
    const auto css = &ColorHelper::css;
    // Qt draws borders in whole pixels: a fractional focus width rounds up so the
    // focused field is still visibly heavier than the 1-pixel normal outline.
    const int focusWidth = qMax(2, qCeil(t.inputFocusedBorderWidth));
    QString s;
    // Qt evaluates a property selector when it polishes the widget, so a property changed later
    // needs the widget polished again to show.
    s += QStringLiteral("QWidget[page=\"true\"] { background-color: %1; }\n").arg(css(t.scaffoldBackgroundColor));
    s += QStringLiteral("QWidget[appBar=\"true\"] { background-color: %1; color: %2; }\n"
                        "QWidget[appBar=\"true\"] QLabel { color: %2; }\n")
             .arg(css(t.appBarBackground), css(t.appBarForeground));
    s += QStringLiteral("QFrame[card=\"true\"] { background-color: %1; border: 1px solid %2; border-radius: %3px; }\n")
             .arg(css(t.cardColor), css(t.cardBorderColor))
             .arg(t.cardRadius);
    s += QStringLiteral("QLabel[hint=\"true\"] { color: %1; }\n").arg(css(t.hintColor));
    s += QStringLiteral("QLabel[error=\"true\"] { color: %1; }\n").arg(css(t.colorScheme.error));

    // Three arg calls share six places: the first takes %1 to %3, the radius %4, and the last %5
    // and %6.
    s += QStringLiteral("QLineEdit, QTextEdit, QPlainTextEdit, QSpinBox, QDoubleSpinBox, QComboBox {"
                        " background-color: %1; color: %2; border: 1px solid %3; border-radius: %4px;"
                        " padding: 6px 10px; selection-background-color: %5; selection-color: %6; }\n")
             .arg(css(t.inputFillColor), css(t.colorScheme.onSurface), css(t.inputBorderColor))
             .arg(t.inputRadius)
             .arg(css(t.colorScheme.primary), css(t.colorScheme.onPrimary));
    // The arrow's box inside the field's own border, on the end side in either direction
    // (left alone, the drop-down keeps its native sunken frame over the rounded border).
    s += QStringLiteral("QComboBox::drop-down { subcontrol-origin: padding; subcontrol-position: center right;"
                        " width: 20px; border: none; background: transparent; }\n"
                        "QComboBox::down-arrow { image: url(:/assets/svg/combo_arrow.svg); width: 12px; height: 8px; }\n");
    // Only the border is replaced here; fill, radius and padding still come from the field rule
    // above. A theme width of 1.5 gives 2 pixels, 2.2 gives 3, and 1 is raised to 2.
    s += QStringLiteral("QLineEdit:focus, QTextEdit:focus, QPlainTextEdit:focus, QSpinBox:focus,"
                        " QDoubleSpinBox:focus, QComboBox:focus { border: %1px solid %2; }\n")
             .arg(focusWidth)
             .arg(css(t.inputFocusedBorderColor));

    s += QStringLiteral("QPushButton { background-color: %1; color: %2; border: none; border-radius: %3px;"
                        " padding: 8px 16px; }\n"
                        "QPushButton:disabled { background-color: %4; color: %5; }\n")
             .arg(css(t.filledButtonBackground), css(t.filledButtonForeground))
             .arg(t.buttonRadius)
             .arg(css(t.dividerColor), css(t.hintColor));
    // The property makes this selector more specific than plain QPushButton, so it wins, while
    // radius and padding are still taken from that base rule.
    s += QStringLiteral("QPushButton[variant=\"outlined\"] { background-color: transparent; color: %1;"
                        " border: 1px solid %1; }\n")
             .arg(css(t.outlinedButtonColor));
    s += QStringLiteral("QPushButton[variant=\"text\"] { background-color: transparent; color: %1; border: none; }\n")
             .arg(css(t.textButtonColor));

    s += QStringLiteral("QProgressBar { border: none; background-color: %1; border-radius: 2px; }\n"
                        "QProgressBar::chunk { background-color: %2; border-radius: 2px; }\n")
             .arg(css(t.dividerColor), css(t.progressColor));
    s += QStringLiteral("QToolTip { background-color: %1; color: %2; border: 1px solid %3; }\n")
             .arg(css(t.colorScheme.surface), css(t.colorScheme.onSurface), css(t.dividerColor));
    // Slim scroll bars without arrows: the handle alone, darker under the pointer.
    QColor handle = t.hintColor;
    // setAlphaF replaces the hint colour's own alpha rather than scaling it: 45 percent at rest,
    // 75 percent under the pointer or while pressed.
    handle.setAlphaF(0.45f);
    QColor handleHover = t.hintColor;
    handleHover.setAlphaF(0.75f);
    // The 4-pixel radius is half the 8-pixel bar, which gives the handle round ends. The 32-pixel
    // minimum keeps it large enough to grab when the content is very long, and the zero-sized line
    // controls remove the arrow buttons.
    s += QStringLiteral("QScrollBar:vertical { background: transparent; width: 8px; margin: 0; }\n"
                        "QScrollBar:horizontal { background: transparent; height: 8px; margin: 0; }\n"
                        "QScrollBar::handle { background-color: %1; border-radius: 4px; }\n"
                        "QScrollBar::handle:hover, QScrollBar::handle:pressed { background-color: %2; }\n"
                        "QScrollBar::handle:vertical { min-height: 32px; }\n"
                        "QScrollBar::handle:horizontal { min-width: 32px; }\n"
                        "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; border: none; background: none; }\n"
                        "QScrollBar::add-page, QScrollBar::sub-page { background: none; }\n")
             .arg(css(handle), css(handleHover));
    return s;
}
