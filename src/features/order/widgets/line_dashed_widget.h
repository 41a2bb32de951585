#pragma once
#include <QColor>
#include <QWidget>

// The dashed line that joins two steps of an order's timeline: five dashes 5 long, one
// every 10 from the top, a stroke 2 wide along the left edge of its area.
class LineDashedWidget final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kDashes = 5;
    static constexpr int kDash = 5;
    static constexpr int kStep = 10;
    static constexpr int kStroke = 2;

    explicit LineDashedWidget(QColor color, QWidget *parent = nullptr);

    QColor color() const { return m_color; }
    void setColor(QColor color);
    // The dashes as drawn, top to bottom, in this widget's coordinates.
    QList<QLineF> dashes() const;

    QSize sizeHint() const override { return {kStroke, (kDashes - 1) * kStep + kDash}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_color;
};
