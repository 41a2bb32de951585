#include "features/product/product_routes.h"
#include "features/product/widgets/fitted_product_card.h"
#include "features/product/widgets/home_category_product_widget.h"
#include "features/product/widgets/latest_product_list_widget.h"
#include "features/product/widgets/product_list_widget.h"
#include "features/product/widgets/recommended_product_widget.h"

namespace ProductViews {

QWidget *productList(bool isHomePage, ProductType productType, QAbstractScrollArea *scrollController, QWidget *parent)
{
    return new ProductListWidget(isHomePage, productType, scrollController, parent);
}

QWidget *recommendedProduct(bool fromAsterTheme, QWidget *parent)
{
    return new RecommendedProductWidget(fromAsterTheme, parent);
}

QWidget *latestProductList(QWidget *parent)
{
    return new LatestProductListWidget(parent);
}

QWidget *homeCategoryProducts(bool isHomePage, QWidget *parent)
{
    return new HomeCategoryProductWidget(isHomePage, parent);
}

QWidget *fittedProductCard(const Product &product, int productNameLine, bool isCompact, QWidget *parent)
{
    return new FittedProductCard(product, productNameLine, isCompact, parent);
}

} // namespace ProductViews
