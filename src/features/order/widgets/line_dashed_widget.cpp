#include "features/order/widgets/line_dashed_widget.h"

#include <QPainter>

LineDashedWidget::LineDashedWidget(QColor color, QWidget *parent) : QWidget(parent), m_color(color)
{
    setObjectName(QStringLiteral("LineDashedWidget"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LineDashedWidget::setColor(QColor color)
{
    m_color = color;
    update();
}

QList<QLineF> LineDashedWidget::dashes() const
{
    // The left edge as the reader sees it is the same in both directions: the line runs
    // under the middle of its step's icon, which the step places.
    const qreal x = kStroke / 2.0;
    QList<QLineF> lines;
    for (int i = 0; i < kDashes; ++i)
        lines << QLineF(x, i * kStep, x, i * kStep + kDash);
    return lines;
}

void LineDashedWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(m_color, kStroke, Qt::SolidLine, Qt::FlatCap));
    for (const QLineF &dash : dashes())
        p.drawLine(dash);
}

#include "moc_line_dashed_widget.cpp"
