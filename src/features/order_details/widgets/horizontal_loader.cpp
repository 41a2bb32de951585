/*
 * Draws a row of squares that light up in turn while the widget is visible. showEvent() creates an
 * endless animation whose value goes into m_progress and triggers a repaint; paintEvent() turns
 * that progress into one opacity per square through opacityAt(). hideEvent() destroys the
 * animation and sets the progress back, so each showing starts from dark.
 */
#include "features/order_details/widgets/horizontal_loader.h"

#include "common/basewidget/widget_style.h"

#include <QEasingCurve>
#include <QHideEvent>
#include <QPainter>
#include <QShowEvent>
#include <QVariantAnimation>

namespace {

constexpr int kSquare = 10;
constexpr int kGap = 8;

} // namespace

HorizontalLoader::HorizontalLoader(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("HorizontalLoader"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// Defined here because the header only declares QVariantAnimation, and the unique_ptr needs the
// full type to delete it.
HorizontalLoader::~HorizontalLoader() = default;

qreal HorizontalLoader::opacityAt(int index, qreal progress)
{
    // Square 1 starts at 0.25: at progress 0.375 it is halfway through its quarter and has opacity
    // 0.5, and from 0.5 on it is fully lit.
    const qreal start = index * 0.25;
    if (progress <= start)
        return 0.0;
    if (progress >= start + 0.25)
        return 1.0;
    static const QEasingCurve curve(QEasingCurve::InOutCubic);
    return curve.valueForProgress((progress - start) / 0.25);
}

bool HorizontalLoader::isRunning() const
{
    return m_cycle && m_cycle->state() == QAbstractAnimation::Running;
}

// Four squares of 10 and three gaps of 8 make 64 by 10.
QSize HorizontalLoader::sizeHint() const { return {kSquares * kSquare + (kSquares - 1) * kGap, kSquare}; }

void HorizontalLoader::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const QColor primary = WidgetStyle::primary(this);
    const int total = kSquares * kSquare + (kSquares - 1) * kGap;
    const int left = (width() - total) / 2;
    const int top = (height() - kSquare) / 2;
    for (int i = 0; i < kSquares; ++i) {
        QColor color = primary;
        color.setAlphaF(float(opacityAt(i, m_progress)));
        p.setBrush(color);
        p.drawRoundedRect(QRectF(left + i * (kSquare + kGap), top, kSquare, kSquare), 2, 2);
    }
}

void HorizontalLoader::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A further show event while the cycle exists leaves it running instead of starting it over.
    if (m_cycle)
        return;
    m_cycle = std::make_unique<QVariantAnimation>();
    m_cycle->setStartValue(0.0);
    m_cycle->setEndValue(1.0);
    m_cycle->setDuration(kCycleMs);
    m_cycle->setLoopCount(-1);
    connect(m_cycle.get(), &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_progress = value.toReal();
        update();
    });
    m_cycle->start();
}

void HorizontalLoader::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    stop();
}

void HorizontalLoader::stop()
{
    // Deleting the animation also drops its connection, so no late value can overwrite the zero
    // set next.
    m_cycle.reset();
    m_progress = 0.0;
}

#include "moc_horizontal_loader.cpp"
