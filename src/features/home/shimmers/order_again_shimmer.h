#pragma once
#include <QWidget>

class ShimmerBand;

// The order-again panel's loading placeholder: two order cards one under the other,
// across the width, each with two bars, three squares of 50, and two bars beside a
// 90 by 30 button. It does not scroll.
class OrderAgainShimmerShimmer final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kCards = 2;
    static constexpr int kCardHeight = 170;
    static constexpr int kSpacing = 10;
    static constexpr int kSquare = 50;

    explicit OrderAgainShimmerShimmer(QWidget *parent = nullptr);

    ShimmerBand *band() const { return m_band; }
    QRectF cardRect(int index) const;
    // The boxes of one card: two bars, three squares, two bars, the button.
    QList<QRectF> boxes(int index) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {200, sizeHint().height()}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ShimmerBand *m_band;
};
