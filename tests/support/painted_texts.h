#pragma once
#include <QStringList>

class QWidget;

// Every text that `widget` and its visible children draw when painted, in the order
// drawn: labels, buttons and texts a widget paints itself alike. What a test reads here
// is what the shopper would read.
QStringList paintedTexts(QWidget *widget);
