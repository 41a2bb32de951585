#pragma once
#include <QProxyStyle>

// The program's style: Fusion (which honours the palette on every platform), laying
// each text of a label or button out in its own direction (helper/text_direction.h).
// A shop's name on an Arabic page reads in its own order without every label that may
// show one having to know it; alignment stays as the widget asked for it. Each line
// field of the program starts at the page's start side and stands its text on the side
// the text's own direction starts it (FieldDirection::followPage).
class OwnDirectionStyle final : public QProxyStyle
{
    Q_OBJECT
public:
    OwnDirectionStyle();

    using QProxyStyle::polish;
    void polish(QWidget *widget) override;

    void drawItemText(QPainter *painter, const QRect &rect, int flags, const QPalette &palette, bool enabled,
                      const QString &text, QPalette::ColorRole textRole = QPalette::NoRole) const override;
};
