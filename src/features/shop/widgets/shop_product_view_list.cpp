#include "features/shop/widgets/shop_product_view_list.h"

#include "app_context.h"
#include "features/product/controllers/seller_product_controller.h"

#include <QPointer>

namespace {

SellerProductController *sellerProducts() { return navigatorKey.currentContext()->read<SellerProductController>(); }

QCoro::Task<void> loadShopPage(QPointer<SellerProductController> controller, qint64 sellerId, int page)
{
    if (!controller)
        co_return;
    ApiResponse response = co_await controller->getSellerProductList(QString::number(sellerId), page);
    Q_UNUSED(response);
}

} // namespace

ShopProductViewList::ShopProductViewList(QAbstractScrollArea *scrollController, qint64 sellerId, QWidget *parent)
    : ShopProductGrid(
          [scrollController, sellerId] {
              SellerProductController *controller = sellerProducts();
              ShopProductGridParams params;
              params.model = [controller]() -> const std::optional<ProductModel> & {
                  return controller->sellerProductModel;
              };
              params.notifier = controller;
              params.scrollController = scrollController;
              params.loadPage = [controller = QPointer<SellerProductController>(controller), sellerId](int page) {
                  return loadShopPage(controller, sellerId, page);
              };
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
              SellerProductController *controller = sellerProducts();
              ShopProductGridParams params;
              params.model = [controller]() -> const std::optional<ProductModel> & {
                  return controller->sellerWiseFeaturedProductModel;
              };
              params.notifier = controller;
              params.scrollController = scrollController;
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
              SellerProductController *controller = sellerProducts();
              ShopProductGridParams params;
              params.model = [controller]() -> const std::optional<ProductModel> & {
                  return controller->sellerWiseRecommendedProductModel;
              };
              params.notifier = controller;
              params.scrollController = scrollController;
              params.showEmptyState = false;
              params.tabletColumns = false;
              return params;
          }(),
          parent)
{
    Q_UNUSED(sellerId);
    setObjectName(QStringLiteral("shopRecommandedProductViewList"));
}

#include "moc_shop_product_view_list.cpp"
