#include "features/review/widgets/dashed_line_painter.h"

#include "common/basewidget/widget_style.h"

#include <QPainter>
#include <QPen>

DashedLinePainter::DashedLinePainter(QWidget *parent) : QWidget(parent)
{
    setFixedSize(15, 40);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QPainterPath DashedLinePainter::connectorPath(QSizeF size)
{
    const qreal w = size.width();
    const qreal h = size.height();
    QPainterPath path(QPointF(w / 2, 0));
    path.lineTo(w / 2, h - w / 2);
    // The circle's centre is (w, h - w/2): from its left point a quarter turn down to (w, h).
    path.arcTo(QRectF(w / 2, h - w, w, w), 180, 90);
    return path;
}

QPen DashedLinePainter::connectorPen(const QColor &primary)
{
    QColor colour = primary;
    colour.setAlphaF(0.15f);
    QPen pen(colour, 2);
    pen.setCapStyle(Qt::FlatCap);
    // Dash lengths are in pen widths: 2.5 × 2 = 5 drawn, 1.5 × 2 = 3 left out. The pattern
    // runs along the path's length, so the arc is dashed like the straight part.
    pen.setDashPattern({2.5, 1.5});
    return pen;
}

void DashedLinePainter::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Right to left, the answer's box stands on the other side: the curve turns to it.
    if (isRightToLeft()) {
        painter.translate(width(), 0);
        painter.scale(-1, 1);
    }
    painter.setPen(connectorPen(WidgetStyle::primary(this)));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(connectorPath(size()));
}

#include "moc_dashed_line_painter.cpp"
