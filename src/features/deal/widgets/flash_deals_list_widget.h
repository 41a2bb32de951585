#pragma once
#include "features/deal/widgets/deal_products_view.h"

class FlashDealController;
class FlashDealShimmer;
class SpinnerWidget;

// The flash deal's products: on the home a carousel of slider cards (its loading
// placeholder before the first deal, nothing without products); on the deal's own
// screen a two-column grid (a progress indicator without products). Redraws on the
// controller's changes, never on its countdown ticks.
class FlashDealsListWidget final : public DealProductsView
{
    Q_OBJECT
public:
    explicit FlashDealsListWidget(bool isHomeScreen, QWidget *parent = nullptr);

    bool isHomeScreen() const { return isHome(); }
    QWidget *spinner() const { return m_spinnerBox; }

protected:
    const std::vector<Product> *products() const override;
    QWidget *makeCard(const Product &product, int index) const override;
    void decorateCard(QWidget *card, bool isCentre) const override;
    void carouselMoved(int index) override;
    void fitToWidth() override;

private:
    FlashDealController *m_controller;
    FlashDealShimmer *m_shimmer = nullptr;
    SpinnerWidget *m_spinner = nullptr;
    QWidget *m_spinnerBox = nullptr;
};
