/*
 * Paints the order screens' card in layers, shadow first, then the body, then the optional edge,
 * and returns the body's shape.
 */
#include "common/order/order_card_painter.h"

#include "common/basewidget/widget_style.h"

#include <QPainter>
#include <QWidget>

namespace {

constexpr qreal kRadius = 10;

} // namespace

QPainterPath paintOrderCard(QPainter &painter, const QWidget *on, bool highlight, bool focused)
{
    painter.setRenderHint(QPainter::Antialiasing);
    // Three pixels stay free at the bottom, since the largest shadow ring reaches 3 * 0.8 = 2.4
    // below the card and painting ends at the widget's border.
    const QRectF card = QRectF(on->rect()).adjusted(1, 1, -1, -3);
    const QColor shadow = WidgetStyle::isDark(on) ? QColor(0, 0, 0, 40) : QColor(15, 23, 42, 9);
    // The translucent rings overlap: three add up close to the card and one remains at the
    // outside, which makes the shadow fade.
    for (int ring = 1; ring <= 3; ++ring) {
        QPainterPath path;
        path.addRoundedRect(card.adjusted(-ring * 0.5, 0, ring * 0.5, ring * 0.8), kRadius + ring * 0.5,
                            kRadius + ring * 0.5);
        painter.fillPath(path, shadow);
    }
    QPainterPath body;
    body.addRoundedRect(card, kRadius, kRadius);
    painter.fillPath(body, WidgetStyle::cardColor(on));
    if (highlight) {
        QColor edge = WidgetStyle::primary(on);
        edge.setAlphaF(focused ? 0.55f : 0.18f);
        // The painter is not restored, so the caller gets it back with antialiasing on and, after
        // a highlight, with this pen.
        painter.setPen(QPen(edge, 1.2));
        painter.drawPath(body);
    }
    return body;
}
