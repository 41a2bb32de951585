/*
 * Sets up the shop page's three product grids from the functions in ShopPageFeeds. listOf turns
 * one feed into grid parameters, and each constructor then adjusts them before the base class is
 * built. Only the full product list gets a page loader; its results come back through the envelope
 * and the notifier, not through the loader's return value.
 */
#include "features/shop/widgets/shop_product_view_list.h"

#include "features/shop/controllers/shop_page_loads.h"

namespace {

using ProductList = std::function<const std::optional<ProductModel> &()>;

// One of the shop's lists as the shop page's loads fill it (an empty envelope when the
// feeds have none).
ShopProductGridParams listOf(ProductList ShopPageFeeds::*list, QAbstractScrollArea *scrollController)
{
    const ShopPageFeeds &feeds = ShopPageLoads::feeds();
    ShopProductGridParams params;
    // The feed's function is copied here, so a grid keeps the one that was set when it was made.
    // The empty envelope is static because a reference to it is returned.
    params.model = [read = feeds.*list]() -> const std::optional<ProductModel> & {
        static const std::optional<ProductModel> none;
        return read ? read() : none;
    };
    params.notifier = feeds.products ? feeds.products() : nullptr;
    params.scrollController = scrollController;
    return params;
}

QCoro::Task<void> loadShopPage(qint64 sellerId, int page)
{
    // A copy, so the function object stays alive in the coroutine while the load is awaited.
    const auto load = ShopPageLoads::feeds().loadProductPage;
    if (!load)
        co_return;
    // The outcome is dropped: a failed load raises nothing further here.
    const bool loaded = co_await load(QString::number(sellerId), page);
    Q_UNUSED(loaded);
}

} // namespace

ShopProductViewList::ShopProductViewList(QAbstractScrollArea *scrollController, qint64 sellerId, QWidget *parent)
    : ShopProductGrid(
          [scrollController, sellerId] {
              // The lambda runs at once, because the parameters must be complete before the base
              // constructor reads them.
              ShopProductGridParams params = listOf(&ShopPageFeeds::allProducts, scrollController);
              params.loadPage = [sellerId](int page) { return loadShopPage(sellerId, page); };
              return params;
          }(),
          parent)
{
    setObjectName(QStringLiteral("shopProductViewList"));
}

ShopFeaturedProductViewList::ShopFeaturedProductViewList(QAbstractScrollArea *scrollController, qint64 sellerId,
                                                         QWidget *parent)
    : ShopProductGrid(
          [scrollController] {
              ShopProductGridParams params = listOf(&ShopPageFeeds::featuredProducts, scrollController);
              // Without featured products the grid shows nothing at all. No loadPage is set, so it
              // does not page even with a scroll area.
              params.showEmptyState = false;
              return params;
          }(),
          parent)
{
    Q_UNUSED(sellerId);
    setObjectName(QStringLiteral("shopFeaturedProductViewList"));
}

ShopRecommandedProductViewList::ShopRecommandedProductViewList(QAbstractScrollArea *scrollController,
                                                               qint64 sellerId, QWidget *parent)
    : ShopProductGrid(
          [scrollController] {
              ShopProductGridParams params = listOf(&ShopPageFeeds::recommendedProducts, scrollController);
              params.showEmptyState = false;
              // Keeps two columns on tablet widths as well, where the other two grids have three.
              params.tabletColumns = false;
              return params;
          }(),
          parent)
{
    Q_UNUSED(sellerId);
    setObjectName(QStringLiteral("shopRecommandedProductViewList"));
}

#include "moc_shop_product_view_list.cpp"
