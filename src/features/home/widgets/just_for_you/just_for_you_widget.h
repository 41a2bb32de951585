#pragma once
#include "common/models/product.h"
#include "helper/responsive_helper.h"

#include <QWidget>
#include <vector>

class CarouselWidget;

// A carousel of product cards for the list its owner hands in (the home's just-for-you
// or most-searched products, the featured products): endless, never turning by itself,
// the centred card enlarged. 0.58 of the screen width high on tablets and 320
// otherwise, and never higher than the centred card; each card takes 27 % of the width
// on desktops, 50 % on tablets and 65 % on phones. Its owner places it only with products.
class JustForYouView final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kHeight = 320;

    explicit JustForYouView(std::vector<Product> products = {}, QWidget *parent = nullptr);

    void setProducts(std::vector<Product> products);
    const std::vector<Product> &products() const { return m_products; }

    static int carouselHeightFor(ResponsiveHelper::WidthClass widthClass, int screenWidth);
    static qreal viewportFractionFor(ResponsiveHelper::WidthClass widthClass);

    // The height for the window and home column it stands in now.
    int wantedHeight() const;
    CarouselWidget *carousel() const { return m_carousel; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void redraw();
    void sizeCarousel();

    std::vector<Product> m_products;
    CarouselWidget *m_carousel;
};
