#pragma once
#include <QWidget>

class ShimmerBand;

// The product page while its record loads: grey blocks where the picture, the name,
// the price, the tabs and the description will be, with one sheen crossing them.
class ProductDetailsShimmer final : public QWidget
{
    Q_OBJECT
public:
    explicit ProductDetailsShimmer(QWidget *parent = nullptr);

    ShimmerBand *band() const { return m_band; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override { return {400, heightForWidth(400)}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ShimmerBand *m_band;
};
