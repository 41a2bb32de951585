#pragma once
#include "features/product/widgets/tappable_product_card.h"

#include <QVariantAnimation>
#include <QWidget>

class CustomImageWidget;
class DiscountTagWidget;
class QAbstractButton;
class OutOfStockOverlay;

// The card of the flash-deal slider. The centred card stands tall (5 above and below)
// and shows the badge, the rating, the name and the prices under its picture; the
// cards beside it are shorter (45 above and below) and show the picture only. The
// change between the two looks takes 500 ms. The top end corner of the picture is left
// free for the wishlist heart. A click opens the product's page.
class SliderProductWidget final : public TappableProductCard
{
    Q_OBJECT
public:
    static constexpr int kCentreMargin = 5;
    static constexpr int kSideMargin = 45;
    static constexpr int kAnimationMs = 500;

    explicit SliderProductWidget(const Product &product, bool isCenterElement, QWidget *parent = nullptr);

    void setProduct(const Product &product);
    void setCenterElement(bool isCenterElement);
    bool isCenterElement() const { return m_centre; }

    // The margin above and below the card now (it moves while the look changes).
    qreal verticalMargin() const { return m_margin; }
    bool isAnimating() const { return m_animation.state() == QAbstractAnimation::Running; }

    QRect cardRect() const;
    QRect pictureRect() const;
    QRect heartCorner() const;
    // The texts under the picture of the centred card; empty on the others.
    QString ratingText() const;
    QColor priceColor() const;

    CustomImageWidget *picture() const { return m_picture; }
    DiscountTagWidget *discountTag() const { return m_badge; }
    QAbstractButton *favouriteButton() const { return m_heart; }
    OutOfStockOverlay *outOfStockOverlay() const { return m_outOfStock; }

    QSize sizeHint() const override { return {240, 340}; }

protected:
    void amountsRewritten() override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void layoutParts();
    int detailsHeight() const;

    bool m_centre;
    qreal m_margin;
    QVariantAnimation m_animation;
    CustomImageWidget *m_picture;
    OutOfStockOverlay *m_outOfStock;
    DiscountTagWidget *m_badge;
    QAbstractButton *m_heart;
};
