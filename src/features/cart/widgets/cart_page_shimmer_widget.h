#pragma once
#include <QWidget>

class ShimmerBand;

// The cart's loading placeholder: 10 tiles, each a picture box, text bars and a small
// circle, with one band sweeping over them all.
class CartPageShimmerWidget final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kTiles = 10;
    explicit CartPageShimmerWidget(QWidget *parent = nullptr);

    ShimmerBand *band() const { return m_band; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ShimmerBand *m_band;
};
