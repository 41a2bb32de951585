#pragma once
#include <QWidget>

class ShimmerBand;

// The loading placeholder of the wallet's and the loyalty points' transaction lists:
// twenty rows, each a round avatar with a person in it, a bar, a 120 by 15 bar at the
// end, and a thin divider below.
class TransactionShimmer final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kRows = 20;
    static constexpr int kRowHeight = 64;
    static constexpr int kAvatar = 40;

    explicit TransactionShimmer(QWidget *parent = nullptr);

    ShimmerBand *band() const { return m_band; }
    QRectF avatarRect(int row) const;
    // The bar after the avatar, then the 120 by 15 one.
    QList<QRectF> bars(int row) const;
    QRectF dividerRect(int row) const;

    QSize sizeHint() const override { return {360, kRows * kRowHeight}; }
    QSize minimumSizeHint() const override { return {200, kRows * kRowHeight}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ShimmerBand *m_band;
};
