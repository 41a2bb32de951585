#pragma once
#include <QWidget>

class ShimmerBand;

// The top-stores strip's loading placeholder: two store cards side by side from the
// reading start, 150 high and 240 wide, each with a banner block, a round logo raised
// into it, a name bar, and a rating row with an orange star and two bars.
class TopStoreShimmer final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kCards = 2;
    static constexpr int kHeight = 150;
    static constexpr int kCardWidth = 240;
    static constexpr int kSpacing = 10;
    static constexpr int kBannerHeight = 60;
    static constexpr int kLogo = 50;
    static constexpr int kLogoRaise = 30;

    explicit TopStoreShimmer(QWidget *parent = nullptr);

    ShimmerBand *band() const { return m_band; }
    QRectF cardRect(int index) const;
    QRectF bannerRect(int index) const;
    QRectF logoRect(int index) const;
    QRectF starRect(int index) const;
    // The name bar, then the rating's two bars.
    QList<QRectF> bars(int index) const;

    QSize sizeHint() const override { return {kCards * (kCardWidth + kSpacing), kHeight}; }
    QSize minimumSizeHint() const override { return {kCardWidth, kHeight}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ShimmerBand *m_band;
};
