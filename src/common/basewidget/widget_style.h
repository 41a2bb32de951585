#pragma once
#include "theme/app_theme.h"
#include <QColor>
#include <QFont>
#include <QPainterPath>
#include <QString>
#include <functional>
#include <optional>

class QLabel;
class QWidget;

// What the shared views read of the current look, in one place. The look is taken
// from the widget's palette (the theme controller installs the palette of the light
// or the dark theme on the application), so a view restyles itself on PaletteChange
// without reaching for the controller, and works the same in tests and galleries.
class WidgetStyle final
{
public:
    // True when the palette the widget draws with is a dark one.
    static bool isDark(const QWidget *widget);
    // The theme whose palette the widget draws with.
    static AppTheme theme(const QWidget *widget);

    // The theme's own primary (the brand teal, the same in both looks).
    static QColor primary(const QWidget *widget);
    // The colour scheme's primary: lighter in the dark look, for text, links and
    // outlines that must read on a dark background.
    static QColor schemePrimary(const QWidget *widget);
    static QColor secondary(const QWidget *widget);
    static QColor cardColor(const QWidget *widget);
    static QColor hintColor(const QWidget *widget);
    static QColor textColor(const QWidget *widget);
    static QColor errorColor(const QWidget *widget);
    static QColor dividerColor(const QWidget *widget);
    // Background of a button that cannot be tapped.
    static QColor disabledColor(const QWidget *widget);
    // Behind the content of the expanded app bar's page.
    static QColor homeBackground(const QWidget *widget);
    // The plain box of a loading placeholder and the sheen that crosses it.
    static QColor shimmerBase(const QWidget *widget);
    static QColor shimmerHighlight(const QWidget *widget);

    static int fontSizeExtraSmall();
    static int fontSizeSmall();
    static int fontSizeDefault();
    static int fontSizeLarge();
    static int fontSizeExtraLarge();

    // The application font at a pixel size and weight.
    static QFont font(int pixelSize, QFont::Weight weight = QFont::Normal);
    // The largest font of `font`'s family, no larger than `pixelSize` nor smaller than
    // `minimumPixelSize`, in which `text` fits `width` on one line. Amounts are shrunk
    // this way rather than cut: an elided amount reads as another amount.
    static QFont fittingFont(QFont font, int pixelSize, int minimumPixelSize, const QString &text, int width);

    // A large bold title over a message in the hint colour, as the guest views show them.
    static void styleTitleAndMessage(const QWidget *owner, QLabel *title, QLabel *message);

    // The outline of a panel rising from the bottom edge: top corners rounded, bottom square.
    static QPainterPath topRoundedPath(const QRectF &r, qreal radius);
    // Runs `restyle` now and once more after the event loop turns: a theme change sets
    // the palette and the style sheet one after the other, and only then is it settled.
    static void restyleNowAndWhenSettled(QWidget *owner, const std::function<void()> &restyle);

    // "assets/images/x.png" (as the screens name pictures) to its resource path.
    static QString assetPath(const QString &path);

    // False when the user asked the system for fewer animations: loading sheens and
    // spinners then stand still. Tests may force it.
    static bool animationsEnabled();
    static void setAnimationsEnabledForTesting(std::optional<bool> enabled);
};
