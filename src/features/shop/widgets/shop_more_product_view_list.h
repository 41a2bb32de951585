#pragma once
#include "common/models/product.h"
#include "features/shop/widgets/shop_product_grid.h"

#include <optional>
#include <vector>

// A shop's products on a product page (its more-from-this-shop list, and the related
// products drawn the same way): the shop grid of the list it is given, as tall as its
// cards; the loading cards while the list is absent, "no_data_found" (without a button)
// when it is empty. It never pages.
class ShopMoreProductViewList final : public ShopProductGrid
{
    Q_OBJECT
public:
    explicit ShopMoreProductViewList(const std::optional<std::vector<Product>> &products, QWidget *parent = nullptr);
};
