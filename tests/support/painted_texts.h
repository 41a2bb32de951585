#pragma once
#include <QList>
#include <QPointF>
#include <QStringList>

class QWidget;

// Every text that `widget` and its visible children draw when painted, in the order
// drawn: labels, buttons and texts a widget paints itself alike. What a test reads here
// is what the shopper would read.
QStringList paintedTexts(QWidget *widget);

// One run of glyphs as a painter hands it to the paint engine: a stretch of text of one
// direction and font, its characters in reading order, drawn from `x` (its left edge) to
// `x + width`; laid out right to left when `rightToLeft`.
struct PaintedRun
{
    QString text;
    qreal x = 0;
    qreal width = 0;
    bool rightToLeft = false;
};

// The runs that `widget` and its visible children draw, painted as on screen: each
// painter takes its widget's direction (a right-to-left page's painters lay texts out
// right to left unless told otherwise).
QList<PaintedRun> paintedRuns(QWidget *widget);

// Of the runs that draw `text` (a text the widget shows), the part of `text` each run
// holds, from the leftmost run to the rightmost: "10-inch Android Tablet" laid out left
// to right gives its words in order, laid out right to left "inch Android Tablet", "-",
// "10". Runs of other texts are passed over.
QStringList runsLeftToRight(const QList<PaintedRun> &runs, const QString &text);

// Where `runs` stand: from the left edge of the leftmost to the right edge of the
// rightmost, in the painted widget's coordinates. `empty` when nothing was drawn.
struct PaintedSpan
{
    qreal left = 0;
    qreal right = 0;
    bool empty = true;
};
PaintedSpan paintedSpan(const QList<PaintedRun> &runs);

// The characters of `runs` as they stand on screen from left to right (a right-to-left
// run's characters reversed), without blanks and directional isolates: "(-$5.00 off)"
// laid out on an English page gives "(-$5.00off)", and an Arabic word its letters from
// its last to its first.
QString visualOrder(const QList<PaintedRun> &runs);
