#include "common/basewidget/shimmer_widget.h"
#include "common/basewidget/widget_style.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

ShimmerWidget::ShimmerWidget(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("shimmer"));
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    m_animation.setStartValue(0.0);
    m_animation.setEndValue(1.0);
    m_animation.setDuration(1400);
    m_animation.setLoopCount(-1);
    connect(&m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_progress = value.toReal();
        update();
    });
}

void ShimmerWidget::setCornerRadius(qreal radius)
{
    m_radius = radius;
    update();
}

void ShimmerWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), m_radius, m_radius);
    const QColor base = WidgetStyle::shimmerBase(this);
    p.fillPath(shape, base);
    if (!WidgetStyle::animationsEnabled())
        return;
    // The sheen is a soft band a little wider than half the box, crossing it diagonally
    // in the reading direction.
    const qreal w = width();
    const qreal band = qMax<qreal>(w * 0.6, 40.0);
    qreal x = -band + (w + 2 * band) * m_progress;
    if (layoutDirection() == Qt::RightToLeft)
        x = w - x;
    QLinearGradient sheen(QPointF(x - band / 2, 0), QPointF(x + band / 2, height() * 0.3));
    QColor clear = WidgetStyle::shimmerHighlight(this);
    clear.setAlpha(0);
    sheen.setColorAt(0.0, clear);
    sheen.setColorAt(0.5, WidgetStyle::shimmerHighlight(this));
    sheen.setColorAt(1.0, clear);
    p.fillPath(shape, sheen);
}

void ShimmerWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    updateAnimation();
}

void ShimmerWidget::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    updateAnimation();
}

void ShimmerWidget::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        update();
}

void ShimmerWidget::updateAnimation()
{
    const bool wanted = isVisible() && WidgetStyle::animationsEnabled();
    if (wanted && m_animation.state() != QAbstractAnimation::Running)
        m_animation.start();
    else if (!wanted && m_animation.state() == QAbstractAnimation::Running)
        m_animation.stop();
}
