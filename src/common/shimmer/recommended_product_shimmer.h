#pragma once
#include <QWidget>

class ShimmerBand;

// The deal of the day's loading placeholder: one card 180 high with a 140 by 70
// picture block at the reading start and, beside it, a rating row with an orange
// star, three bars and a button bar 35 high.
class RecommendedProductShimmer final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kHeight = 180;
    static constexpr QSize kPicture{140, 70};
    static constexpr int kButtonHeight = 35;

    explicit RecommendedProductShimmer(QWidget *parent = nullptr);

    ShimmerBand *band() const { return m_band; }
    QRectF cardRect() const;
    QRectF pictureRect() const;
    QRectF starRect() const;
    // The rating's bar, three bars, the button bar.
    QList<QRectF> bars() const;

    QSize sizeHint() const override { return {360, kHeight}; }
    QSize minimumSizeHint() const override { return {240, kHeight}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRectF textArea() const;

    ShimmerBand *m_band;
};
