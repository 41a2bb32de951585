#pragma once
#include "features/product/enums/product_type.h"

#include <QString>

class RouteTable;

namespace ProductRoutes {
inline const QString brandAndCategoryProduct = QStringLiteral("BrandAndCategoryProductScreen");
inline const QString allProduct = QStringLiteral("AllProductScreen");
inline const QString mostSearchingProductList = QStringLiteral("MostSearchingProductListWidget");
} // namespace ProductRoutes

// The whole list of one kind (featured, latest or just for you) on a page of its own.
struct AllProductArgs
{
    ProductType productType = ProductType::latestProduct;
};

// One brand's or one category's products: which one (its id as decimal text) and the
// name its page is titled with.
struct BrandAndCategoryProductArgs
{
    bool isBrand = false;
    QString id;
    QString name;
};

void registerProductRoutes(RouteTable &table);
