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

    // After the card's money texts were written again in the currency shown now: a card
    // redraws what shows them (and what they size).
    virtual void amountsRewritten() { update(); }

    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

    ProductCardInfo m_info;

private:
    RouteNavigator *m_navigator = nullptr;
};
