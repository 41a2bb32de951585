#pragma once
#include <QWidget>

class ShimmerBand;

// The loading placeholder of the order list (and of the coupon list): ten cards, each a
// short bar on top and, below it, a 100 by 100 square beside two bars, all under one
// moving shine on the theme's card colour.
class OrderShimmerWidget final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kCards = 10;
    static constexpr int kSquare = 100;
    static constexpr int kCardHeight = 12 + 12 + 12 + kSquare + 12;
    static constexpr int kSpacing = 10;
    static constexpr int kMargin = 12;

    explicit OrderShimmerWidget(QWidget *parent = nullptr);

    ShimmerBand *band() const { return m_band; }
    QRectF cardRect(int index) const;
    // The boxes of one card: the bar on top, the square, the two bars beside it.
    QList<QRectF> boxes(int index) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {200, sizeHint().height()}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ShimmerBand *m_band;
};
