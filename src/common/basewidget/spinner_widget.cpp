#include "common/basewidget/spinner_widget.h"
#include "common/basewidget/widget_style.h"

#include <QPainter>

SpinnerWidget::SpinnerWidget(QWidget *parent, int diameter) : QWidget(parent), m_diameter(diameter)
{
    setObjectName(QStringLiteral("spinner"));
    setFixedSize(diameter, diameter);
    m_animation.setStartValue(0.0);
    m_animation.setEndValue(360.0);
    m_animation.setDuration(900);
    m_animation.setLoopCount(-1);
    connect(&m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_angle = value.toReal();
        update();
    });
}

void SpinnerWidget::setColor(const QColor &color)
{
    m_color = color;
    update();
}

QSize SpinnerWidget::sizeHint() const { return {m_diameter, m_diameter}; }

void SpinnerWidget::paintArc(QPainter &painter, const QRectF &box, const QColor &color, qreal angleDegrees,
                             qreal penWidth)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF r = box.adjusted(penWidth / 2, penWidth / 2, -penWidth / 2, -penWidth / 2);
    QColor track = color;
    track.setAlphaF(color.alphaF() * 0.25);
    painter.setPen(QPen(track, penWidth));
    painter.drawEllipse(r);
    painter.setPen(QPen(color, penWidth, Qt::SolidLine, Qt::RoundCap));
    // Qt counts angles counter-clockwise in sixteenths of a degree.
    painter.drawArc(r, int(-angleDegrees * 16), 100 * 16);
    painter.restore();
}

void SpinnerWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    paintArc(p, QRectF(rect()), m_color, m_angle, qMax<qreal>(2.0, m_diameter / 9.0));
}

void SpinnerWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (WidgetStyle::animationsEnabled())
        m_animation.start();
}

void SpinnerWidget::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_animation.stop();
}

#include "moc_spinner_widget.cpp"
