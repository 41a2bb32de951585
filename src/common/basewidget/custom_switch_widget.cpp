/*
 * Draws a checkable button as a track with a sliding thumb, leaving the on/off state and its
 * toggling to QAbstractButton.
 */
#include "common/basewidget/custom_switch_widget.h"

#include "common/basewidget/widget_style.h"

#include <QPainter>

CustomSwitchWidget::CustomSwitchWidget(QWidget *parent) : QAbstractButton(parent)
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    // Focus comes by Tab and not by a click, so the outline drawn for focus stays away from mouse
    // use.
    setFocusPolicy(Qt::TabFocus);
    setFixedSize(sizeHint());
}

void CustomSwitchWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF track = QRectF(rect()).adjusted(1, 3, -1, -3);
    QColor fill = isChecked() ? WidgetStyle::primary(this) : WidgetStyle::hintColor(this);
    if (!isChecked())
        fill.setAlphaF(0.45);
    p.setPen(hasFocus() ? QPen(WidgetStyle::secondary(this), 1.5) : Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(track, track.height() / 2, track.height() / 2);
    // True puts the thumb on the right: on in left-to-right, off in right-to-left. At 46 by 26 the
    // thumb is 22 wide and its left edge is at 22 or 2.
    const bool atEnd = isChecked() != (layoutDirection() == Qt::RightToLeft);
    const qreal side = height() - 4;
    const QRectF thumb(atEnd ? width() - side - 2 : 2, 2, side, side);
    p.setPen(QPen(QColor(0, 0, 0, 30), 1));
    p.setBrush(Qt::white);
    p.drawEllipse(thumb);
}

#include "moc_custom_switch_widget.cpp"
