/*
 * Paints placeholder boxes with one highlight that sweeps across a whole host widget. An event
 * filter starts and stops the looping animation as the host shows and hides, and each tick stores
 * the progress and updates the host. A box being painted goes through fill, which finds the
 * nearest band and has it draw the part that falls on that box.
 */
#include "common/basewidget/shimmer_band.h"

#include "common/basewidget/widget_style.h"

#include <QEvent>
#include <QPainter>
#include <QWidget>

ShimmerBand::ShimmerBand(QWidget *host) : QObject(host), m_host(host)
{
    setObjectName(QStringLiteral("shimmerBand"));
    m_animation.setStartValue(0.0);
    m_animation.setEndValue(1.0);
    m_animation.setDuration(kDurationMs);
    m_animation.setLoopCount(-1);
    connect(&m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_progress = value.toReal();
        ++m_frames;
        // One update of the host repaints every box below it.
        m_host->update();
    });
    host->installEventFilter(this);
    // The host may already be visible, and then no show event would come to start the animation.
    updateAnimation();
}

ShimmerBand *ShimmerBand::of(const QWidget *widget)
{
    // Climbs from the widget itself and looks at direct children only, so the nearest host wins;
    // the search ends at the window.
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (auto *band = w->findChild<ShimmerBand *>(QString(), Qt::FindDirectChildrenOnly))
            return band;
        if (w->isWindow())
            break;
    }
    return nullptr;
}

bool ShimmerBand::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_host) {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Hide:
            updateAnimation();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void ShimmerBand::updateAnimation()
{
    // The host's own show event arrives here before the host is told: isVisible()
    // already says where it stands.
    const bool wanted = m_host->isVisible() && WidgetStyle::animationsEnabled();
    if (wanted && m_animation.state() != QAbstractAnimation::Running)
        m_animation.start();
    else if (!wanted && m_animation.state() == QAbstractAnimation::Running)
        m_animation.stop();
}

void ShimmerBand::fill(QPainter &painter, const QWidget *on, const QPainterPath &shape)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The base is painted regardless, so a box with no band above it, or with animations off,
    // stays a plain shape.
    painter.fillPath(shape, WidgetStyle::shimmerBase(on));
    if (const ShimmerBand *band = of(on); band && WidgetStyle::animationsEnabled())
        band->paintBand(painter, on, shape);
    painter.restore();
}

void ShimmerBand::fillRect(QPainter &painter, const QWidget *on, const QRectF &rect, qreal radius)
{
    QPainterPath shape;
    shape.addRoundedRect(rect, radius, radius);
    fill(painter, on, shape);
}

void ShimmerBand::fillEllipse(QPainter &painter, const QWidget *on, const QRectF &rect)
{
    QPainterPath shape;
    shape.addEllipse(rect);
    fill(painter, on, shape);
}

void ShimmerBand::paintBand(QPainter &painter, const QWidget *on, const QPainterPath &shape) const
{
    // The band is laid over the whole host, a soft stripe a little wider than half of
    // it, leaning as it crosses in the reading direction; each box shows its part.
    const QPointF origin = on == m_host ? QPointF() : QPointF(on->mapTo(m_host, QPoint(0, 0)));
    const qreal w = m_host->width();
    const qreal band = qMax<qreal>(w * 0.6, 40.0);
    // The stripe's centre, starting and ending out of sight. For a host 300 wide the band is 180,
    // so x runs from -180 to 480 and the stripe first covers -270 to -90. Right to left, the same
    // path is mirrored.
    qreal x = -band + (w + 2 * band) * m_progress;
    if (m_host->layoutDirection() == Qt::RightToLeft)
        x = w - x;
    // From host to box coordinates: a centre at 150 is drawn at 50 in a box that begins at 100.
    x -= origin.x();
    const qreal y = -origin.y();
    QLinearGradient sheen(QPointF(x - band / 2, y), QPointF(x + band / 2, y + m_host->height() * 0.3));
    QColor clear = WidgetStyle::shimmerHighlight(on);
    clear.setAlpha(0);
    // Past its ends the gradient continues the end colour, so clear ends leave the rest of the box
    // at its base colour.
    sheen.setColorAt(0.0, clear);
    sheen.setColorAt(0.5, WidgetStyle::shimmerHighlight(on));
    sheen.setColorAt(1.0, clear);
    painter.fillPath(shape, sheen);
}

void ShimmerBand::paintCard(QPainter &painter, const QWidget *on, const QRectF &rect, qreal radius, bool shadow)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const AppTheme theme = WidgetStyle::theme(on);
    painter.setPen(Qt::NoPen);
    if (shadow) {
        QColor soft(Qt::gray);
        // Three overlapping layers, each a pixel lower and slightly wider, add up to a shadow that
        // fades outwards. The card is painted over them afterwards.
        for (int i = 1; i <= 3; ++i) {
            soft.setAlphaF(theme.isDark ? 0.10f : 0.06f);
            painter.setBrush(soft);
            painter.drawRoundedRect(rect.translated(0, i).adjusted(-i * 0.5, 0, i * 0.5, 0), radius, radius);
        }
    }
    painter.setPen(QPen(theme.cardBorderColor, 1));
    painter.setBrush(theme.cardColor);
    // The half-pixel inset keeps the one-pixel border inside the rect.
    painter.drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    painter.restore();
}

#include "moc_shimmer_band.cpp"
