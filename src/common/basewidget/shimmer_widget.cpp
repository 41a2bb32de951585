#include "common/basewidget/shimmer_widget.h"

#include "common/basewidget/shimmer_band.h"

#include <QEvent>
#include <QPainter>

ShimmerWidget::ShimmerWidget(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("shimmer"));
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    m_band = new ShimmerBand(this);
}

bool ShimmerWidget::isAnimating() const { return m_band->isAnimating(); }

void ShimmerWidget::setCornerRadius(qreal radius)
{
    m_radius = radius;
    update();
}

void ShimmerWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    ShimmerBand::fillRect(p, this, QRectF(rect()), m_radius);
}

void ShimmerWidget::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        update();
}

#include "moc_shimmer_widget.cpp"
