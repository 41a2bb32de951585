#pragma once
#include "features/shop/widgets/shop_product_grid.h"

class QAbstractScrollArea;

// The shop page's all products: the one shop grid that pages, asking for the next
// page of the shop's list (with the search and filters of its first page) as the page
// is scrolled to its end.
class ShopProductViewList final : public ShopProductGrid
{
    Q_OBJECT
public:
    ShopProductViewList(QAbstractScrollArea *scrollController, qint64 sellerId, QWidget *parent = nullptr);
};

// The shop's featured products on its overview: the first page only, nothing without
// products.
class ShopFeaturedProductViewList final : public ShopProductGrid
{
    Q_OBJECT
public:
    ShopFeaturedProductViewList(QAbstractScrollArea *scrollController, qint64 sellerId, QWidget *parent = nullptr);
};

// The shop's recommended products, for a shop without featured ones: always two
// columns, the first page only, nothing without products.
class ShopRecommandedProductViewList final : public ShopProductGrid
{
    Q_OBJECT
public:
    ShopRecommandedProductViewList(QAbstractScrollArea *scrollController, qint64 sellerId, QWidget *parent = nullptr);
};
