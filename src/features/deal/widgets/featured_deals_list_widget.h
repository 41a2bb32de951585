#pragma once
#include "features/deal/widgets/deal_products_view.h"

class FeaturedDealController;
class FindWhatYouNeedShimmer;

// The featured deals: on the home a carousel of FeaturedDealWidget cards (a loading
// placeholder before the first load, nothing for an empty list); on their own screen a
// grid of product cards, 3 columns at tablet width and 2 otherwise.
class FeaturedDealsListWidget final : public DealProductsView
{
    Q_OBJECT
public:
    explicit FeaturedDealsListWidget(bool isHomePage, QWidget *parent = nullptr);

    bool isHomePage() const { return isHome(); }
    static int columnsFor(const QWidget *context);

protected:
    const std::vector<Product> *products() const override;
    QWidget *makeCard(const Product &product, int index) const override;
    void decorateCard(QWidget *card, bool isCentre) const override;
    void carouselMoved(int index) override;
    void fitToWidth() override;
    int gridColumns() const override { return columnsFor(this); }

private:
    void sizeCarousel();
    void fitHeight();

    FeaturedDealController *m_controller;
    FindWhatYouNeedShimmer *m_shimmer = nullptr;
};
