/*
 * Paints a small centred bar in the hint colour and runs the given callback on a left click.
 */
#include "common/basewidget/sheet_drag_handle.h"

#include "common/basewidget/widget_style.h"

#include <QMouseEvent>
#include <QPainter>

SheetDragHandle::SheetDragHandle(std::function<void()> onTap, QWidget *parent) : QWidget(parent), m_onTap(std::move(onTap))
{
    setObjectName(QStringLiteral("dragHandle"));
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(22);
}

void SheetDragHandle::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(WidgetStyle::hintColor(this));
    // In a widget 360 wide the bar starts at x 160.
    p.drawRoundedRect(QRectF((width() - 40) / 2.0, 8, 40, 5), 2.5, 2.5);
}

void SheetDragHandle::mouseReleaseEvent(QMouseEvent *event)
{
    // Releasing outside the handle cancels the tap; calling an empty std::function would throw.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap)
        m_onTap();
}

#include "moc_sheet_drag_handle.cpp"
