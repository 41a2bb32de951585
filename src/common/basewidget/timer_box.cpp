/*
 * Draws one number in a circle, or in a pill when it is wide, with a label below. The setters
 * store the new content and ask for a repaint, and for a new size where the text length may have
 * changed; paintEvent() then reads the text and colours afresh. sizeHint() and paintEvent() work
 * out the same circle width, so the two must change together.
 */
#include "common/basewidget/timer_box.h"
#include "common/basewidget/widget_style.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

namespace {
constexpr int kCircle = 30;
constexpr int kSide = 5;
constexpr int kLabelGap = 5;

QFont boxFont() { return WidgetStyle::font(WidgetStyle::fontSizeExtraSmall(), QFont::DemiBold); }
} // namespace

TimerBox::TimerBox(int value, QString label, std::optional<bool> isDetailsPage, QWidget *parent)
    : QWidget(parent), m_value(value), m_label(std::move(label)), m_isDetailsPage(isDetailsPage)
{
    setObjectName(QStringLiteral("timerBox"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QString TimerBox::formatValue(int value)
{
    return value < 10 ? QStringLiteral("0") + QString::number(value) : QString::number(value);
}

void TimerBox::setValue(int value)
{
    if (value == m_value)
        return;
    // True when the number of characters differs either way: 10 to 9 shows "09" and keeps the
    // size, while 100 to 99 asks the layout again.
    const bool wider = formatValue(value).size() != formatValue(m_value).size();
    m_value = value;
    if (wider)
        updateGeometry();
    update();
}

void TimerBox::setLabel(const QString &label)
{
    m_label = label;
    updateGeometry();
    update();
}

QColor TimerBox::circleColor() const
{
    // The test is whether a value was given at all, so an optional that holds false also gets the
    // tint.
    if (!m_isDetailsPage || WidgetStyle::isDark(this))
        return Qt::white;
    QColor tint = WidgetStyle::primary(this);
    tint.setAlphaF(0.12);
    return tint;
}

QColor TimerBox::valueColor() const { return WidgetStyle::primary(this); }

QColor TimerBox::labelColor() const
{
    if (!m_isDetailsPage)
        return QColor(255, 255, 255, 128);
    return WidgetStyle::schemePrimary(this);
}

QSize TimerBox::sizeHint() const
{
    const QFontMetrics metrics(boxFont());
    // A value of three digits (100 days) still fits: the circle grows into a pill.
    const int circleWidth = qMax(kCircle, metrics.horizontalAdvance(valueText()) + 12);
    // A 24 px value gives a circle of 36, and with a 20 px label the box is 36 + 2 * 5 = 46 wide.
    const int width = qMax(circleWidth, metrics.horizontalAdvance(m_label)) + 2 * kSide;
    return {width, kCircle + kLabelGap + metrics.height()};
}

void TimerBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QFont font = boxFont();
    const QFontMetrics metrics(font);
    p.setFont(font);
    const int circleWidth = qMax(kCircle, metrics.horizontalAdvance(valueText()) + 12);
    const QRectF circle((width() - circleWidth) / 2.0, 0, circleWidth, kCircle);
    p.setPen(Qt::NoPen);
    p.setBrush(circleColor());
    p.drawRoundedRect(circle, kCircle / 2.0, kCircle / 2.0);
    p.setPen(valueColor());
    p.drawText(circle, Qt::AlignCenter, valueText());
    p.setPen(labelColor());
    p.drawText(QRectF(0, kCircle + kLabelGap, width(), metrics.height()), Qt::AlignHCenter | Qt::AlignTop, m_label);
}

void TimerBox::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The colours are looked up while painting, so a repaint is all a new palette needs.
    if (event->type() == QEvent::PaletteChange)
        update();
}

#include "moc_timer_box.cpp"
