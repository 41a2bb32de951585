#pragma once
#include <QColor>
#include <QVariantAnimation>
#include <QWidget>

// A small circular spinner. It turns only while shown.
class SpinnerWidget : public QWidget
{
    Q_OBJECT
public:
    explicit SpinnerWidget(QWidget *parent = nullptr, int diameter = 20);

    void setColor(const QColor &color);
    QColor color() const { return m_color; }
    bool isSpinning() const { return m_animation.state() == QAbstractAnimation::Running; }

    // The spinner's drawing, for views that paint one inside themselves.
    static void paintArc(QPainter &painter, const QRectF &box, const QColor &color, qreal angleDegrees,
                         qreal penWidth);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QVariantAnimation m_animation;
    QColor m_color = Qt::white;
    qreal m_angle = 0.0;
    int m_diameter;
};
