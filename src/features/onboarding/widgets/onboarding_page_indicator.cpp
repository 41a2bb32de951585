/*
 * Draws a row of page dots by blending two snapshots, m_from and m_to, as m_progress runs from 0
 * to 1. setCurrent takes what is on screen as the new start, computes new targets and starts the
 * animation, whose value changes move m_progress and repaint. setCount rebuilds the row at rest.
 * Both lists must keep the same length, because dotWidth and dotColor check the index against m_to
 * and then read both.
 */
#include "features/onboarding/widgets/onboarding_page_indicator.h"

#include <QPainter>

namespace {
// Blends each channel, alpha included, in a straight line: t = 0 gives from, t = 1 gives to.
QColor mix(const QColor &from, const QColor &to, qreal t)
{
    return QColor::fromRgbF(from.redF() + (to.redF() - from.redF()) * t,
                            from.greenF() + (to.greenF() - from.greenF()) * t,
                            from.blueF() + (to.blueF() - from.blueF()) * t,
                            from.alphaF() + (to.alphaF() - from.alphaF()) * t);
}
} // namespace

OnBoardingPageIndicator::OnBoardingPageIndicator(QColor color, QColor selectedColor, QWidget *parent)
    : QWidget(parent), m_color(std::move(color)), m_selectedColor(std::move(selectedColor))
{
    setObjectName(QStringLiteral("onBoardingDots"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_animation.setDuration(kAnimationMs);
    m_animation.setStartValue(0.0);
    m_animation.setEndValue(1.0);
    m_animation.setEasingCurve(QEasingCurve::InOutCubic);
    connect(&m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_progress = value.toReal();
        update();
    });
}

// Reads m_current, so setCurrent has to update that before it builds the new targets.
OnBoardingPageIndicator::Dot OnBoardingPageIndicator::target(int index) const
{
    const bool selected = index == m_current;
    return {qreal(selected ? kWideWidth : kSmallWidth), selected ? m_selectedColor : m_color};
}

void OnBoardingPageIndicator::setCount(int count)
{
    count = qMax(0, count);
    if (count == m_to.size())
        return;
    m_animation.stop();
    m_progress = 1.0;
    m_to.clear();
    for (int i = 0; i < count; ++i)
        m_to.append(target(i));
    // With equal ends and m_progress at 1, the dots rest until the next setCurrent.
    m_from = m_to;
    updateGeometry();
    update();
}

void OnBoardingPageIndicator::setCurrent(int index)
{
    if (index == m_current)
        return;
    // Start from wherever the dots are now, also in the middle of a change.
    QList<Dot> now;
    // Must be read before m_current, the lists and m_progress change. A dot halfway from 8 to 24
    // is 16 wide and starts the next change at 16, so nothing jumps.
    for (int i = 0; i < m_to.size(); ++i)
        now.append({dotWidth(i), dotColor(i)});
    m_current = index;
    m_from = now;
    m_to.clear();
    for (int i = 0; i < now.size(); ++i)
        m_to.append(target(i));
    m_animation.stop();
    m_progress = 0.0;
    m_animation.start();
    update();
}

qreal OnBoardingPageIndicator::dotWidth(int index) const
{
    if (index < 0 || index >= m_to.size())
        return 0.0;
    return m_from[index].width + (m_to[index].width - m_from[index].width) * m_progress;
}

QColor OnBoardingPageIndicator::dotColor(int index) const
{
    if (index < 0 || index >= m_to.size())
        return {};
    return mix(m_from[index].color, m_to[index].color, m_progress);
}

QSize OnBoardingPageIndicator::sizeHint() const
{
    const int n = count();
    if (n == 0)
        return {0, kDotHeight};
    // One wide dot and the rest small: three dots need 24 + 2 * 8 + 2 * 6 = 52.
    return {kWideWidth + (n - 1) * kSmallWidth + (n - 1) * kSpacing, kDotHeight};
}

void OnBoardingPageIndicator::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    qreal total = 0.0;
    for (int i = 0; i < count(); ++i)
        total += dotWidth(i) + (i > 0 ? kSpacing : 0);
    // The row stays centred while the widths change.
    qreal x = (width() - total) / 2.0;
    const qreal y = (height() - kDotHeight) / 2.0;
    for (int k = 0; k < count(); ++k) {
        // x runs from left to right in both directions, so a right-to-left layout draws the last
        // dot first and page 0 ends up rightmost.
        const int i = rtl ? count() - 1 - k : k;
        const qreal w = dotWidth(i);
        p.setBrush(dotColor(i));
        p.drawRoundedRect(QRectF(x, y, w, kDotHeight), kDotHeight / 2.0, kDotHeight / 2.0);
        x += w + kSpacing;
    }
}

#include "moc_onboarding_page_indicator.cpp"
