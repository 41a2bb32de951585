#pragma once
#include "common/product/product_card_info.h"

#include <QWidget>

class RouteNavigator;

// A product card that a click anywhere on it opens the product's page from: a left
// button pressed and released on the card.
class TappableProductCard : public QWidget
{
    Q_OBJECT
public:
    const ProductCardInfo &info() const { return m_info; }
    // Where a click opens the product; none: the navigator that shows the card.
    void setNavigator(RouteNavigator *navigator) { m_navigator = navigator; }

protected:
    explicit TappableProductCard(ProductCardInfo info = {}, QWidget *parent = nullptr);

    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

    ProductCardInfo m_info;

private:
    RouteNavigator *m_navigator = nullptr;
};
