/*
 * Shows a price range as a track with two thumbs, moved by mouse or keyboard. positionOf and
 * valueAt turn prices into pixels and back, both mirrored in right-to-left layouts. Presses, drags
 * and handled keys end in moveActiveTo, which moves the thumb named by m_active (0 the start,
 * otherwise the end) and emits rangeChanged. setMaximum and setRange change the same values
 * without a signal, so a listener may write a range back without starting a loop.
 */
#include "features/search_product/widgets/price_range_slider.h"

#include "common/basewidget/widget_style.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTextLayout>
#include <cmath>

void IndicatorRangeSliderThumbShape::paint(QPainter &painter, const QPointF &centre, const QColor &primary,
                                           const QColor &thumbColor) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(primary);
    painter.drawEllipse(centre, kRadius, kRadius);
    painter.setBrush(Qt::NoBrush);
    // The ring is stroked along the circle's edge, so half its width lies outside the radius. An
    // invalid colour gives a yellow ring.
    painter.setPen(QPen(thumbColor.isValid() ? thumbColor : QColor(Qt::yellow), kRing));
    painter.drawEllipse(centre, kRadius, kRadius);
    painter.restore();
}

PriceRangeSlider::PriceRangeSlider(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("priceRangeSlider"));
    setFocusPolicy(Qt::StrongFocus);
    setMinimumHeight(32);
    setCursor(Qt::PointingHandCursor);
}

void PriceRangeSlider::setMaximum(double maximum)
{
    // The maximum is never below one step, which leaves the thumbs some way to go. The range is
    // then fitted again: with 20 to 80 set, a new maximum of 50, if the step is no larger, leaves
    // 20 to 50.
    m_maximum = std::max(m_step, maximum);
    setRange(m_start, m_end);
}

// Accepts the ends in either order and cuts them to the track: 80 and 20 become 20 to 80. The
// values are not rounded to the step.
void PriceRangeSlider::setRange(double start, double end)
{
    m_start = std::clamp(start, 0.0, m_maximum);
    m_end = std::clamp(end, 0.0, m_maximum);
    if (m_start > m_end)
        std::swap(m_start, m_end);
    update();
}

// The margin keeps a thumb at either end inside the widget. Were it 10 in a width of 220, the
// track would be 200 long and a quarter of the maximum would sit at x = 60, or at 160 from right
// to left. valueAt must use the same margin, or a pressed thumb would jump.
qreal PriceRangeSlider::positionOf(double value) const
{
    const qreal margin = IndicatorRangeSliderThumbShape::kRadius + IndicatorRangeSliderThumbShape::kRing + 2;
    const qreal track = width() - 2 * margin;
    const qreal share = m_maximum > 0 ? value / m_maximum : 0;
    return layoutDirection() == Qt::RightToLeft ? width() - margin - share * track : margin + share * track;
}

double PriceRangeSlider::valueAt(qreal x) const
{
    const qreal margin = IndicatorRangeSliderThumbShape::kRadius + IndicatorRangeSliderThumbShape::kRing + 2;
    // At least 1, so that a widget narrower than its margins doesn't divide by zero.
    const qreal track = std::max<qreal>(1, width() - 2 * margin);
    qreal share = (x - margin) / track;
    if (layoutDirection() == Qt::RightToLeft)
        share = 1 - share;
    const double value = std::clamp(share, 0.0, 1.0) * m_maximum;
    // With a step of 5, 47 becomes 45 and 48 becomes 50. Rounding can pass a maximum that is no
    // multiple of the step, such as 53 giving 55; moveActiveTo cuts that back.
    return std::round(value / m_step) * m_step;
}

// The thumbs can't cross: with a range of 20 to 60, moving the start to 75 stops it at 60. The
// signal goes out even if the value stays the same.
void PriceRangeSlider::moveActiveTo(double value)
{
    value = std::clamp(value, 0.0, m_maximum);
    if (m_active == 0)
        m_start = std::min(value, m_end);
    else
        m_end = std::max(value, m_start);
    update();
    emit rangeChanged(m_start, m_end);
}

void PriceRangeSlider::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal y = height() / 2.0;
    const QColor primary = WidgetStyle::primary(this);
    QColor inactive = primary;
    inactive.setAlphaF(0.25);
    painter.setPen(QPen(inactive, 4, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(positionOf(0), y), QPointF(positionOf(m_maximum), y));
    painter.setPen(QPen(primary, 4, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(positionOf(m_start), y), QPointF(positionOf(m_end), y));
    const QColor ring = WidgetStyle::cardColor(this);
    // The end's thumb is drawn last, so it lies on top when both share a spot.
    for (int thumb = 0; thumb < 2; ++thumb) {
        const QPointF centre(positionOf(thumb == 0 ? m_start : m_end), y);
        if (hasFocus() && thumb == m_active) {
            QColor halo = primary;
            halo.setAlphaF(0.2);
            painter.setPen(Qt::NoPen);
            painter.setBrush(halo);
            painter.drawEllipse(centre, 14, 14);
        }
        m_shape.paint(painter, centre, primary, ring);
    }
}

// The nearer thumb becomes active and jumps to the pressed value. With both at 50, a press at 30
// moves the start and one at 70 the end; a press midway between two separate thumbs moves the end.
void PriceRangeSlider::mousePressEvent(QMouseEvent *event)
{
    const qreal x = event->position().x();
    const qreal toStart = std::abs(x - positionOf(m_start));
    const qreal toEnd = std::abs(x - positionOf(m_end));
    // Both thumbs on one spot: the one that can move that way.
    if (toStart == toEnd)
        m_active = valueAt(x) < m_start ? 0 : 1;
    else
        m_active = toStart < toEnd ? 0 : 1;
    moveActiveTo(valueAt(x));
}

void PriceRangeSlider::mouseMoveEvent(QMouseEvent *event)
{
    // The thumb chosen at the press stays active for the whole drag, so dragging past the other
    // one stops there instead of swapping them.
    if (event->buttons() & Qt::LeftButton)
        moveActiveTo(valueAt(event->position().x()));
}

void PriceRangeSlider::keyPressEvent(QKeyEvent *event)
{
    // Left and Right follow what is seen on screen and so swap their signs from right to left; the
    // other keys don't depend on direction.
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    double delta = 0;
    switch (event->key()) {
    case Qt::Key_Right:
        delta = rtl ? -m_step : m_step;
        break;
    case Qt::Key_Left:
        delta = rtl ? m_step : -m_step;
        break;
    case Qt::Key_Up:
        delta = m_step;
        break;
    case Qt::Key_Down:
        delta = -m_step;
        break;
    case Qt::Key_PageUp:
        delta = m_step * 10;
        break;
    case Qt::Key_PageDown:
        delta = -m_step * 10;
        break;
    default:
        // Keys not handled here go to the base class, so that parent widgets can still get them.
        QWidget::keyPressEvent(event);
        return;
    }
    moveActiveTo((m_active == 0 ? m_start : m_end) + delta);
}

bool PriceRangeSlider::focusNextPrevChild(bool next)
{
    // Tab goes from the start's thumb to the end's before it leaves the slider.
    if (hasFocus() && ((next && m_active == 0) || (!next && m_active == 1))) {
        // Returning true tells Qt the Tab was used up, so focus stays here; Shift+Tab goes from
        // the end's thumb to the start's in the same way.
        m_active = next ? 1 : 0;
        update();
        return true;
    }
    return QWidget::focusNextPrevChild(next);
}

#include "moc_price_range_slider.cpp"
