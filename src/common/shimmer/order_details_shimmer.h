#pragma once
#include <QWidget>

class ShimmerBand;

// The order details page's loading placeholder, for the page's scroll area: a bar 30
// high, a block 300 high, a 100 square with three bars beside it, and five bars
// across the width, the last 40 high. It stretches to the height it is given.
class OrderDetailsShimmer final : public QWidget
{
    Q_OBJECT
public:
    explicit OrderDetailsShimmer(QWidget *parent = nullptr);

    ShimmerBand *band() const { return m_band; }
    // Every box from the top: the bar, the block, the square, its three bars, the five bars.
    QList<QRectF> boxes() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ShimmerBand *m_band;
};
