#pragma once
#include "common/models/product.h"
#include "common/product/product_card_info.h"

#include <QVariantAnimation>
#include <QWidget>

class CustomImageWidget;
class ElidedLabel;
class QAbstractButton;
class QLabel;
class RouteNavigator;

// What a clearance card shows of a product's price: the price after the discount in
// force (the clearance sale's when it takes something off, else the product's own) and
// a badge with the very same discount, so the two never disagree.
struct ClearancePriceInfo
{
    bool hasDiscount = false;
    // The full price, struck through; empty without a discount.
    QString struckPrice;
    QString price;
    // The badge's text; empty without a discount.
    QString badgeText;

    static ClearancePriceInfo of(const Product &product);
};

// One page of a shop's clearance carousel: the product's picture at the start, its
// stock, rating, name and prices beside it, a discount badge over the picture and the
// wishlist heart in the top end corner. The selected card stands out taller than its
// neighbours (it drops its vertical margin, animated). A click opens the product.
class ClearanceSaleWidget final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kUnselectedMargin = 8;
    static constexpr int kSelectionDurationMs = 600;
    static constexpr QRgb kOutOfStockColor = 0xFFF36A6A;

    ClearanceSaleWidget(const Product &product, bool isSelected, QWidget *parent = nullptr);

    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    // The vertical margin as drawn now (it moves during the animation).
    qreal verticalMargin() const { return m_margin; }
    // The frame of the card in its own coordinates.
    QRect frameRect() const;
    void setNavigator(RouteNavigator *navigator) { m_navigator = navigator; }
    void setSelectionDuration(int milliseconds) { m_animation.setDuration(milliseconds); }

    const ProductCardInfo &info() const { return m_info; }
    const ClearancePriceInfo &priceInfo() const { return m_price; }
    // Null when the product is not a physical one out of stock.
    QLabel *outOfStockLabel() const { return m_outOfStock; }
    QLabel *ratingLabel() const { return m_rating; }
    QLabel *nameLabel() const { return m_name; }
    QLabel *priceLabel() const { return m_priceLabel; }
    QLabel *struckPriceLabel() const { return m_struck; }
    QLabel *badge() const { return m_badge; }
    CustomImageWidget *picture() const { return m_picture; }
    QAbstractButton *favouriteButton() const { return m_heart; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void applyStyle();
    void layoutParts();
    void rewriteAmounts();

    Product m_product;
    ProductCardInfo m_info;
    ClearancePriceInfo m_price;
    bool m_selected;
    qreal m_margin;
    bool m_pressed = false;
    QVariantAnimation m_animation;
    RouteNavigator *m_navigator = nullptr;
    CustomImageWidget *m_picture;
    QLabel *m_outOfStock = nullptr;
    QLabel *m_star;
    QLabel *m_rating;
    QLabel *m_reviews;
    QLabel *m_name;
    QLabel *m_struck;
    QLabel *m_priceLabel;
    QLabel *m_badge;
    QAbstractButton *m_heart;
};
