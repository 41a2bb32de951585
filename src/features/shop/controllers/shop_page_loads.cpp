#include "features/shop/controllers/shop_page_loads.h"

#include "features/coupon/coupon_routes.h"
#include "features/shop/controllers/shop_controller.h"
#include <QTimer>

namespace {

bool stillOpen(const ShopPageControllers &c, quint64 ticket) { return c.shop && c.shop->isOpenShop(ticket); }

// Runs a load of the feeds; false when the feeds have none or its feature is not in the run.
template<typename... Args>
QCoro::Task<bool> feed(std::function<QCoro::Task<bool>(Args...)> load, Args... args)
{
    if (!load)
        co_return false;
    const bool ran = co_await load(std::move(args)...);
    co_return ran;
}

} // namespace

ShopPageFeeds &ShopPageLoads::feeds()
{
    static ShopPageFeeds gathered;
    return gathered;
}

quint64 ShopPageLoads::open(const ShopPageControllers &c)
{
    if (feeds().forgetOpenShopProducts)
        feeds().forgetOpenShopProducts();
    CouponFeature::clearSellerCoupons();
    return c.shop ? c.shop->openShop() : 0;
}

QCoro::Task<void> ShopPageLoads::loadChain(ShopPageControllers c, qint64 sellerId, quint64 ticket)
{
    const ShopPageFeeds loads = feeds();
    const QString id = QString::number(sellerId);
    if (!stillOpen(c, ticket))
        co_return;
    co_await c.shop->getClearanceShopProductList(QStringLiteral("1"), id);
    if (!stillOpen(c, ticket))
        co_return;
    const bool firstPage = co_await feed(loads.loadProductPage, id, 1);
    if (!firstPage || !stillOpen(c, ticket))
        co_return;
    co_await c.shop->getSellerInfo(id);
    if (!stillOpen(c, ticket))
        co_return;
    const bool bestSelling = co_await feed(loads.loadBestSellingProducts, id);
    if (!bestSelling || !stillOpen(c, ticket))
        co_return;
    const bool featured = co_await feed(loads.loadFeaturedProducts, id);
    if (!featured || !stillOpen(c, ticket))
        co_return;
    const bool recommended = co_await feed(loads.loadRecommendedProducts, id);
    if (!recommended || !stillOpen(c, ticket) || !CouponFeature::run())
        co_return;
    co_await CouponFeature::loadSellerCoupons(sellerId);
    if (!stillOpen(c, ticket))
        co_return;
    const bool categories = co_await feed(loads.loadCategories, sellerId);
    if (!categories || !stillOpen(c, ticket))
        co_return;
    const bool brands = co_await feed(loads.loadBrands, sellerId);
    Q_UNUSED(brands);
}

void ShopPageLoads::loadSellerAuthorsAndHouses(const ShopPageControllers &, qint64 sellerId)
{
    if (feeds().loadAuthorsAndHouses)
        feeds().loadAuthorsAndHouses(sellerId);
}

void ShopPageLoads::leave(const ShopPageControllers &c, quint64 ticket)
{
    if (!stillOpen(c, ticket))
        return;
    c.shop->closeShop(ticket);
    // The page may be going with the whole window (the program closing, a test's window):
    // the shared lists are given back on the next turn of the event loop, never while the
    // views that show them are being destroyed, and only if no other shop page has opened
    // in the meantime.
    const quint64 closed = c.shop->shopTicket();
    QTimer::singleShot(0, c.shop.data(), [c, closed] {
        if (!c.shop || c.shop->shopTicket() != closed)
            return;
        const ShopPageFeeds &loads = feeds();
        if (loads.forgetSellerProducts)
            loads.forgetSellerProducts();
        // Loads started now outdate the seller's lists still under way.
        if (loads.restoreCategories)
            loads.restoreCategories();
        if (loads.restoreBrands)
            loads.restoreBrands();
    });
}
