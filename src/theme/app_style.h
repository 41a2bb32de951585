#pragma once
#include <QProxyStyle>

// The program's widget style: Fusion, with a scroll bar whose groove is drawn once per
// size and look and copied afterwards.
//
// Every scroll step repaints the whole scroll bar. Fusion fills its groove with a
// gradient and edges it with lines as tall as the bar, and the raster painter splits
// fills that tall into tasks for other threads and waits for them: a cost in each
// frame that the copied groove does not have. The pixels are the same.
class AppStyle final : public QProxyStyle
{
    Q_OBJECT
public:
    AppStyle();

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget = nullptr) const override;

    // Makes one the application's style, once (a style sheet later wraps it).
    static void install();
    static bool isInstalled();
};
