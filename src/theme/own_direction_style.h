#pragma once
#include <QProxyStyle>

class QLabel;

// The program's style: Fusion (which honours the palette on every platform), laying
// each text of a label or button out in its own direction (helper/text_direction.h).
// A shop's name on an Arabic page reads in its own order without every label that may
// show one having to know it. Each line field of the program starts at the page's start
// side and stands its text on the side the text's own direction starts it
// (FieldDirection::followPage).
//
// Sides follow the page, reading order the text: a label aligns a plain text by the
// text's own direction, so a Latin name or an amount on an Arabic page would stand at
// the left of its box, away from the picture or tick box it belongs to. The style fixes
// each label's leading and trailing sides as the page it stands on places them (its
// parent's direction: a label set left to right for an amount's sake still starts on an
// Arabic page's right; TextDirection::absolute), and fixes them again when that direction
// changes (a language switch) or the code sets another alignment. Centred and justified
// labels keep theirs, as does a label whose code fixed its sides itself
// (Qt::AlignAbsolute).
class OwnDirectionStyle final : public QProxyStyle
{
    Q_OBJECT
public:
    OwnDirectionStyle();

    using QProxyStyle::polish;
    void polish(QWidget *widget) override;
    using QProxyStyle::unpolish;
    void unpolish(QWidget *widget) override;

    void drawItemText(QPainter *painter, const QRect &rect, int flags, const QPalette &palette, bool enabled,
                      const QString &text, QPalette::ColorRole textRole = QPalette::NoRole) const override;

    // The alignment `label` stands its text with on its page: its own with the sides fixed
    // as the page's direction places them. Done on polish, on a change of direction and
    // before each paint (the code may have set another alignment meanwhile).
    static void placeOnPageSides(QLabel *label);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
