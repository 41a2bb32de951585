#pragma once
#include "features/product_details/domain/models/product_details_model.h"
#include "features/product_details/utils/shop_closed.h"

#include <QPointer>
#include <QWidget>

class CartState;
class CustomButton;
class QAbstractButton;
class QLabel;

// The product page's bottom bar: the cart icon with the number of cart lines, and
// "add_to_cart", which opens the cart sheet unless the selling shop is closed. Whether
// it is closed is worked out once, when the bar is made.
class BottomCartWidget : public QWidget
{
    Q_OBJECT
public:
    explicit BottomCartWidget(const ProductDetailsModel &product, QWidget *parent = nullptr);

    const ShopClosedState &closedState() const { return m_closed; }
    QAbstractButton *cartIcon() const { return m_cartIcon; }
    QLabel *badge() const { return m_badge; }
    CustomButton *addToCartButton() const { return m_addToCart; }

    // The button's tap: the sheet, or the closed-shop message.
    void openCartSheet();

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void refreshBadge();

    ProductDetailsModel m_product;
    ShopClosedState m_closed;
    QPointer<CartState> m_cart;
    QAbstractButton *m_cartIcon;
    QLabel *m_badge;
    CustomButton *m_addToCart;
};
