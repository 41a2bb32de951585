#pragma once
#include <QWidget>

class CarouselWidget;
class ShimmerBand;

// The flash deal's loading placeholder: the countdown's bar (two stretching boxes
// around four squares), a thin bar, and a still carousel of two product-card
// placeholders, 16 to 9, that a hand cannot turn (each page 70 % of the width, 50 %
// at tablet width; a phone card's width on a desktop window).
class FlashDealShimmer final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kCards = 2;
    static constexpr int kSpacing = 10;
    static constexpr int kDesktopCardWidth = 240;

    explicit FlashDealShimmer(QWidget *parent = nullptr);

    CarouselWidget *carousel() const { return m_carousel; }
    ShimmerBand *band() const { return m_band; }

    // The bars above the carousel, sized for the window's width class.
    int countdownHeight() const;
    int squareSize() const;
    int thinBarHeight() const;
    QRectF countdownRect() const;
    // The countdown's boxes: a stretching box, four squares, a stretching box.
    QList<QRectF> countdownBoxes() const;
    QRectF thinBarRect() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override { return {400, heightForWidth(400)}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    int carouselHeightFor(int width) const;

    ShimmerBand *m_band;
    CarouselWidget *m_carousel;
};

// One product card of the placeholder above: an image block (300 high at tablet
// width, 120 otherwise), a rating row with an orange star, and two bars.
class FlashDealShimmerCard final : public QWidget
{
    Q_OBJECT
public:
    explicit FlashDealShimmerCard(QWidget *parent = nullptr);

    QRectF cardRect() const;
    QRectF imageRect() const;
    QRectF starRect() const;
    // The rating's bar, then the two bars below it.
    QList<QRectF> bars() const;

protected:
    void paintEvent(QPaintEvent *event) override;
};
