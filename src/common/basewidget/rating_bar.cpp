/*
 * Paints a fixed-size row of stars for a rating. The constructor and setRating store the value,
 * filledStars turns it into a count, and both the accessible name and paintEvent take that count,
 * so what is announced matches what is drawn.
 */
#include "common/basewidget/rating_bar.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <cmath>

RatingBar::RatingBar(double rating, double size, QWidget *parent)
    : QWidget(parent), m_rating(rating), m_size(size > 0 ? size : 18)
{
    setObjectName(QStringLiteral("ratingBar"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Clicks on the stars go through to the widget beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleName(QString::number(filledStars()));
}

void RatingBar::setRating(double rating)
{
    if (rating == m_rating)
        return;
    m_rating = rating;
    setAccessibleName(QString::number(filledStars()));
    update();
}

int RatingBar::filledStars() const
{
    // Must come before the cast: clamp lets a NaN through, and converting that to int is
    // undefined. Infinity gives 0 too, not five.
    if (!std::isfinite(m_rating))
        return 0;
    // 4.7 gives 4, -1 gives 0 and 7 gives 5.
    return static_cast<int>(std::clamp(std::floor(m_rating), 0.0, double(kStars)));
}

QSize RatingBar::sizeHint() const
{
    // Rounded up so the painted stars fit: at 18.5 the row is 95 wide and the stars take 92.5.
    const int star = qCeil(m_size);
    return {star * kStars, star};
}

QPainterPath RatingBar::starPath(QPointF origin, double size)
{
    // The slight drop balances the star vertically: at size 100 the top point lies at y 7 and the
    // lowest points near 90.
    const QPointF centre = origin + QPointF(size / 2, size / 2 + size * 0.03);
    const double outer = size * 0.46;
    const double inner = outer * 0.42;
    QPainterPath path;
    for (int i = 0; i < 10; ++i) {
        const double radius = i % 2 == 0 ? outer : inner;
        // Starts straight up and turns 36 degrees a step, alternating tip and notch.
        const double angle = -M_PI / 2 + i * M_PI / 5;
        const QPointF point = centre + QPointF(radius * std::cos(angle), radius * std::sin(angle));
        if (i == 0)
            path.moveTo(point);
        else
            path.lineTo(point);
    }
    path.closeSubpath();
    return path;
}

QColor RatingBar::starColor() { return QColor(0xFF, 0x98, 0x00); }

void RatingBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int filled = filledStars();
    const QColor colour = starColor();
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    QPen outline(colour, std::max(1.0, m_size / 12), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    for (int i = 0; i < kStars; ++i) {
        // The filled stars lead in the reading direction.
        const int slot = rtl ? kStars - 1 - i : i;
        const QPainterPath star = starPath(QPointF(slot * m_size, 0), m_size);
        if (i < filled) {
            painter.fillPath(star, colour);
        } else {
            painter.setPen(outline);
            painter.setBrush(Qt::NoBrush);
            painter.drawPath(star);
        }
    }
}

#include "moc_rating_bar.cpp"
