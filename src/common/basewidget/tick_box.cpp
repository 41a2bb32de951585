/*
 * Paints a check box whose state is set from outside through setTicked(); a click only raises the
 * button's own signals. The look chosen at construction decides the focus policy and the main
 * colour.
 */
#include "common/basewidget/tick_box.h"

#include "common/basewidget/widget_style.h"

#include <QPainter>
#include <QPainterPath>

TickBox::TickBox(Look look, QWidget *parent) : QAbstractButton(parent), m_look(look)
{
    setObjectName(QStringLiteral("tickBox"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(look == Look::form ? Qt::TabFocus : Qt::StrongFocus);
    setAccessibleDescription(QStringLiteral("unchecked"));
    setFixedSize(sizeHint());
}

void TickBox::setTicked(bool ticked)
{
    if (m_ticked == ticked)
        return;
    m_ticked = ticked;
    // The base button is not told of the tick, so the accessible description carries the state.
    setAccessibleDescription(ticked ? QStringLiteral("checked") : QStringLiteral("unchecked"));
    update();
}

void TickBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor primary = m_look == Look::form ? WidgetStyle::schemePrimary(this) : WidgetStyle::primary(this);
    // The inset leaves room for the outer half of the 1.4 px outline and for the focus frame. At
    // 20 by 20 the box is 16 wide, so the tick starts at x = 2 + 16 * 0.22 = 5.52.
    const QRectF box = QRectF(rect()).adjusted(2, 2, -2, -2);
    p.setPen(QPen(m_ticked ? primary : WidgetStyle::hintColor(this), 1.4));
    p.setBrush(m_ticked ? primary : Qt::transparent);
    p.drawRoundedRect(box, 3, 3);
    if (m_ticked) {
        QPainterPath tick;
        tick.moveTo(box.left() + box.width() * 0.22, box.top() + box.height() * 0.52);
        tick.lineTo(box.left() + box.width() * 0.42, box.top() + box.height() * 0.72);
        tick.lineTo(box.left() + box.width() * 0.78, box.top() + box.height() * 0.30);
        p.setPen(QPen(Qt::white, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(tick);
    }
    if (hasFocus()) {
        p.setPen(QPen(WidgetStyle::secondary(this), 1.0, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        // Half a pixel in, so the 1 px pen is not cut at the widget's edge.
        p.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }
}

#include "moc_tick_box.cpp"
