#pragma once
#include <QColor>
#include <QPointF>
#include <QWidget>

class QPainter;

// How the price slider's thumbs look: a disc in the primary colour under a ring in the
// slider's thumb colour (yellow when it has none). The values are written above the
// slider as money, so the thumbs carry no text.
class IndicatorRangeSliderThumbShape
{
public:
    static constexpr qreal kRadius = 7.5;
    static constexpr qreal kRing = 3.0;

    QSize preferredSize() const { return QSize(int(2 * (kRadius + kRing)), int(2 * (kRadius + kRing))); }
    void paint(QPainter &painter, const QPointF &centre, const QColor &primary,
               const QColor &thumbColor = QColor()) const;
};

// A two-thumb slider over [0, maximum] in fixed steps, laid out from the reading side
// (mirrored right to left). A thumb is dragged with the mouse; the arrow keys move the
// thumb touched last (Tab moves to the other one).
class PriceRangeSlider final : public QWidget
{
    Q_OBJECT
public:
    explicit PriceRangeSlider(QWidget *parent = nullptr);

    void setMaximum(double maximum);
    double maximum() const { return m_maximum; }
    double step() const { return m_step; }
    void setStep(double step) { m_step = step; }
    // Clamped into [0, maximum], start never above end.
    void setRange(double start, double end);
    double start() const { return m_start; }
    double end() const { return m_end; }
    // 0 the start's thumb, 1 the end's.
    int focusedThumb() const { return m_active; }
    void setFocusedThumb(int thumb) { m_active = thumb == 0 ? 0 : 1; update(); }
    // Where a value sits along the track, in widget coordinates.
    qreal positionOf(double value) const;
    QSize sizeHint() const override { return QSize(200, 32); }

Q_SIGNALS:
    // A thumb moved (by the shopper).
    void rangeChanged(double start, double end);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    double valueAt(qreal x) const;
    void moveActiveTo(double value);

    double m_maximum = 1000000.0;
    double m_step = 1000.0;
    double m_start = 0.0;
    double m_end = 0.0;
    int m_active = 1;
    IndicatorRangeSliderThumbShape m_shape;
};
