#pragma once
#include "common/models/product_model.h"
#include "features/product/enums/product_type.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class ChangeNotifier;
class QAbstractScrollArea;
class QMargins;
class QWidget;
class RouteTable;
struct Product;
struct StaggeredGridParams;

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
// The height a product card takes at `width`, its name in `productNameLine` lines.
int fittedProductCardHeight(int width, int productNameLine, bool isCompact);
// The product card of the lists, its name in `productNameLine` lines.
QWidget *productCard(const Product &product, int productNameLine, bool isCompact, QWidget *parent = nullptr);
// Makes a grid's items product cards with `nameLines` lines of name, showing the
// products that `products` gives when a card is bound (none: the card stays as it is).
void useProductCards(StaggeredGridParams &params, int nameLines, std::function<const std::vector<Product> *()> products);
// Columns of a product grid as wide as `width`: two on a phone, three on wider pages,
// four from 1100 up.
int productGridColumns(int width);
// The flash deal's card of a product, drawn larger while it is the carousel's centre.
QWidget *sliderCard(const Product &product, bool isCentre, QWidget *parent = nullptr);
void setSliderCardCentre(QWidget *card, bool isCentre);
// The featured deal's card of a product, drawn larger while it is the carousel's current one.
QWidget *featuredDealCard(const Product &product, bool isCurrent, QWidget *parent = nullptr);
void setFeaturedDealCardCurrent(QWidget *card, bool isCurrent);
// The discounted products, page by page on a grid with `padding` around it:
// `loadingView` before the first page, `emptyView` without products. Asks for the
// first page now.
QWidget *offerProducts(QWidget *loadingView, QWidget *emptyView, const QMargins &padding, QWidget *parent = nullptr);
// A paged product envelope as a grid of product cards (a PagedProductGrid) in a scroll
// area of its own that asks `loadPage` for the next page at its end: `loadingView`
// before the first page, `emptyView` without products, `padding` around the grid.
// `model` gives the envelope at every redraw; the grid redraws on `notifier`'s changes
// (none: the product controller's). The grid owns both views. `columns`, asked with the
// grid and its width, sets its columns (none: by its width, as every product grid).
QWidget *pagedProductGrid(std::function<const std::optional<ProductModel> &()> model,
                          std::function<QCoro::Task<void>(int page)> loadPage, QWidget *loadingView,
                          QWidget *emptyView, const QMargins &padding, ChangeNotifier *notifier = nullptr,
                          QWidget *parent = nullptr,
                          std::function<int(const QWidget *grid, int width)> columns = {});
} // namespace ProductViews

// The product lists other features start, run on the run's product controller.
namespace ProductFeature {
// One brand's or one category's products (its id as decimal text).
QCoro::Task<void> loadBrandOrCategoryProducts(bool isBrand, QString id);
} // namespace ProductFeature
