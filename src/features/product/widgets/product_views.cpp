/*
 * Builds the product feature's widgets and returns them as plain QWidget pointers, so that callers
 * need neither the concrete classes nor their headers. The two setters take such a pointer back
 * and recover the concrete card with a cast. The paged grids are driven by callables, one
 * returning the current model and one loading a page. The coroutine at the end builds no widget
 * and only asks the controller for a product list.
 */
#include "features/product/product_routes.h"
#include "app_context.h"
#include "common/models/product_model.h"
#include "features/product/controllers/product_controller.h"
#include "features/product/widgets/featured_deal_widget.h"
#include "features/product/widgets/fitted_product_card.h"
#include "features/product/widgets/home_category_product_widget.h"
#include "features/product/widgets/latest_product_list_widget.h"
#include "features/product/widgets/paged_product_grid.h"
#include "features/product/widgets/product_grid_items.h"
#include "features/product/widgets/product_list_widget.h"
#include "features/product/widgets/product_widget.h"
#include "features/product/widgets/recommended_product_widget.h"
#include "features/product/widgets/slider_product_widget.h"
#include "helper/fire_and_forget.h"

#include <QMargins>
#include <QPointer>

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

// Answered by a static calculation, so rows can be sized before any card exists.
int fittedProductCardHeight(int width, int productNameLine, bool isCompact)
{
    return ProductWidget::cardHeight(width, productNameLine, isCompact);
}

QWidget *productCard(const Product &product, int productNameLine, bool isCompact, QWidget *parent)
{
    return new ProductWidget(product, productNameLine, isCompact, parent);
}

void useProductCards(StaggeredGridParams &params, int nameLines, std::function<const std::vector<Product> *()> products)
{
    ProductGridItems::useProductCards(params, nameLines, std::move(products));
}

int productGridColumns(int width)
{
    return ProductGridItems::columnsFor(width);
}

QWidget *sliderCard(const Product &product, bool isCentre, QWidget *parent)
{
    return new SliderProductWidget(product, isCentre, parent);
}

// qobject_cast gives null for a null pointer and for a card of another class, so both are left
// untouched.
void setSliderCardCentre(QWidget *card, bool isCentre)
{
    if (auto *slider = qobject_cast<SliderProductWidget *>(card))
        slider->setCenterElement(isCentre);
}

QWidget *featuredDealCard(const Product &product, bool isCurrent, QWidget *parent)
{
    return new FeaturedDealWidget(product, isCurrent, parent);
}

void setFeaturedDealCardCurrent(QWidget *card, bool isCurrent)
{
    if (auto *deal = qobject_cast<FeaturedDealWidget *>(card))
        deal->setCurrent(isCurrent);
}

QWidget *offerProducts(QWidget *loadingView, QWidget *emptyView, const QMargins &padding, QWidget *parent)
{
    // Both callables below capture this raw pointer, so the controller must outlive the grid that
    // holds them.
    ProductController *controller = navigatorKey.currentContext()->read<ProductController>();
    PagedProductGrid::Params params;
    // The return type is spelled out because a lambda would otherwise return a copy, and the
    // reference handed on by the std::function would then refer to a dead temporary.
    params.model = [controller]() -> const std::optional<ProductModel> & { return controller->discountedProductModel; };
    params.loadPage = [controller](int page) { return controller->getDiscountedProductList(page); };
    params.loadingView = loadingView;
    params.emptyView = emptyView;
    params.padding = padding;
    auto *grid = new PagedProductGrid(std::move(params), parent);
    // This function is no coroutine and cannot await, so the task for page 1 is handed off and the
    // grid is returned without waiting for its products.
    fireAndForget(controller->getDiscountedProductList(1), "OfferProductListScreen");
    return grid;
}

// Unlike offerProducts, this requests no page itself: the caller's loadPage is only stored in the
// grid's parameters, together with the notifier and the column rule.
QWidget *pagedProductGrid(std::function<const std::optional<ProductModel> &()> model,
                          std::function<QCoro::Task<void>(int page)> loadPage, QWidget *loadingView,
                          QWidget *emptyView, const QMargins &padding, ChangeNotifier *notifier, QWidget *parent,
                          std::function<int(const QWidget *grid, int width)> columns)
{
    PagedProductGrid::Params params;
    params.model = std::move(model);
    params.loadPage = std::move(loadPage);
    params.loadingView = loadingView;
    params.emptyView = emptyView;
    params.padding = padding;
    params.notifier = notifier;
    params.columns = std::move(columns);
    return new PagedProductGrid(std::move(params), parent);
}

} // namespace ProductViews

namespace ProductFeature {

// The id is taken by value because a coroutine may outlive the caller's string once it suspends; a
// reference could dangle by then.
QCoro::Task<void> loadBrandOrCategoryProducts(bool isBrand, QString id)
{
    // A missing controller reads as null here, and the coroutine then ends without loading.
    QPointer<ProductController> products(runController<ProductController>());
    if (!products)
        co_return;
    co_await products->initBrandOrCategoryProductList(isBrand, std::move(id));
}

} // namespace ProductFeature
