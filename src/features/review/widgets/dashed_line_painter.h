#pragma once
#include <QPainterPath>
#include <QWidget>

// The dashed connector from a review down and round to its seller's answer: from the
// middle of the top edge straight down, then a quarter circle to the bottom-right
// corner; dashes of 5 every 8 along the whole path.
class DashedLinePainter : public QWidget
{
    Q_OBJECT
public:
    explicit DashedLinePainter(QWidget *parent = nullptr);

    static QPainterPath connectorPath(QSizeF size);
    static QPen connectorPen(const QColor &primary);
    QSize sizeHint() const override { return {15, 40}; }

protected:
    void paintEvent(QPaintEvent *event) override;
};
