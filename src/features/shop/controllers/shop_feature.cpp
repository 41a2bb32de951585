/*
 * Gives other features the shop controller's seller data without its type, answering null or a
 * finished task when no controller runs.
 */
#include "features/shop/shop_routes.h"

#include "app_context.h"
#include "features/shop/controllers/shop_controller.h"

namespace {

QCoro::Task<void> nothing() { co_return; }

} // namespace

namespace ShopFeature {

ChangeNotifier *run() { return runController<ShopController>(); }

const SellerInfoModel *sellerInfo()
{
    const ShopController *shops = runController<ShopController>();
    // The pointer is borrowed; do not keep it across a reload.
    return shops && shops->sellerInfoModel ? &*shops->sellerInfoModel : nullptr;
}

QCoro::Task<void> loadSellerInfo(QString sellerId)
{
    ShopController *shops = runController<ShopController>();
    return shops ? shops->getSellerInfo(std::move(sellerId)) : nothing();
}

} // namespace ShopFeature
