#pragma once
#include "features/product/enums/product_type.h"

#include <QString>

class QAbstractScrollArea;
class QWidget;
class RouteTable;
struct Product;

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

// The product lists and cards other pages show, made by the product feature.
namespace ProductViews {
// The list of one kind of products, paged as `scrollController` reaches its end.
QWidget *productList(bool isHomePage, ProductType productType, QAbstractScrollArea *scrollController,
                     QWidget *parent = nullptr);
QWidget *recommendedProduct(bool fromAsterTheme = false, QWidget *parent = nullptr);
QWidget *latestProductList(QWidget *parent = nullptr);
// The products of the home page's categories, a block per category.
QWidget *homeCategoryProducts(bool isHomePage = true, QWidget *parent = nullptr);
// A product card that fits the space it is given, its name in `productNameLine` lines.
QWidget *fittedProductCard(const Product &product, int productNameLine, bool isCompact, QWidget *parent = nullptr);
} // namespace ProductViews
