#pragma once
#include "common/models/product.h"
#include "features/product/widgets/tappable_product_card.h"

#include <QVariantAnimation>
#include <QWidget>

class CustomImageWidget;
class DiscountTagWidget;
class QAbstractButton;

// One featured deal on the home carousel: the picture beside the stock note, the
// rating, the name and the prices, with the discount badge and the wishlist heart over
// it. The current page stands taller (its margin animates over 600 ms). A click opens
// the product's page.
class FeaturedDealWidget final : public TappableProductCard
{
    Q_OBJECT
public:
    static constexpr int kAnimationMs = 600;
    static constexpr qreal kCurrentMargin = 0;
    static constexpr qreal kOtherMargin = 10;

    explicit FeaturedDealWidget(const Product &product, bool isCurrent, QWidget *parent = nullptr);

    void setCurrent(bool isCurrent);
    bool isCurrent() const { return m_current; }
    qreal verticalMargin() const { return m_margin; }

    // What the card shows: the stock note ("" when in stock or not physical), the
    // rating line ("4.5 (12)", "0.0 (3)" without a numeric rating) and the prices.
    QString stockText() const;
    QString ratingText() const;
    QRect cardRect() const;
    QRect pictureRect() const;
    CustomImageWidget *picture() const { return m_picture; }
    DiscountTagWidget *discountTag() const { return m_badge; }
    QAbstractButton *favouriteButton() const { return m_heart; }

    QSize sizeHint() const override { return {420, 170}; }

protected:
    void amountsRewritten() override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void layoutParts();

    bool m_current;
    qreal m_margin;
    CustomImageWidget *m_picture;
    DiscountTagWidget *m_badge;
    QAbstractButton *m_heart;
    QVariantAnimation m_animation;
};
