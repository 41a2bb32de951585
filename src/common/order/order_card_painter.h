#pragma once
#include <QPainterPath>

class QPainter;
class QWidget;

// The card the order screens draw their pieces on: the card colour, corners rounded 10
// and a soft shadow under it, a primary edge when `highlight` (focus, hover). Returns
// the card's shape, for what is drawn inside it.
QPainterPath paintOrderCard(QPainter &painter, const QWidget *on, bool highlight = false, bool focused = false);
