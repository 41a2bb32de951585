#include "features/shop/controllers/shop_page_loads.h"

#include "features/brand/controllers/brand_controller.h"
#include "features/category/controllers/category_controller.h"
#include "features/coupon/controllers/coupon_controller.h"
#include "features/product/controllers/seller_product_controller.h"
#include "features/search_product/controllers/search_product_controller.h"
#include "features/shop/controllers/shop_controller.h"
#include "helper/fire_and_forget.h"
#include <QTimer>

namespace {

bool stillOpen(const ShopPageControllers &c, quint64 ticket) { return c.shop && c.shop->isOpenShop(ticket); }

} // namespace

quint64 ShopPageLoads::open(const ShopPageControllers &c)
{
    if (c.products)
        c.products->clearOpenShopProducts();
    if (c.coupons)
        c.coupons->clearSellerCoupons();
    return c.shop ? c.shop->openShop() : 0;
}

QCoro::Task<void> ShopPageLoads::loadChain(ShopPageControllers c, qint64 sellerId, quint64 ticket)
{
    const QString id = QString::number(sellerId);
    if (!stillOpen(c, ticket))
        co_return;
    co_await c.shop->getClearanceShopProductList(QStringLiteral("1"), id);
    if (!stillOpen(c, ticket) || !c.products)
        co_return;
    ApiResponse firstPage = co_await c.products->getSellerProductList(id, 1);
    Q_UNUSED(firstPage);
    if (!stillOpen(c, ticket))
        co_return;
    co_await c.shop->getSellerInfo(id);
    if (!stillOpen(c, ticket) || !c.products)
        co_return;
    co_await c.products->getSellerWiseBestSellingProductList(id);
    if (!stillOpen(c, ticket) || !c.products)
        co_return;
    co_await c.products->getSellerWiseFeaturedProductList(id);
    if (!stillOpen(c, ticket) || !c.products)
        co_return;
    co_await c.products->getSellerWiseRecommandedProductList(id);
    if (!stillOpen(c, ticket) || !c.coupons)
        co_return;
    co_await c.coupons->getSellerWiseCouponList(sellerId);
    if (!stillOpen(c, ticket) || !c.categories)
        co_return;
    co_await c.categories->getSellerWiseCategoryList(sellerId);
    if (!stillOpen(c, ticket) || !c.brands)
        co_return;
    co_await c.brands->getSellerWiseBrandList(sellerId);
}

void ShopPageLoads::loadSellerAuthorsAndHouses(const ShopPageControllers &c, qint64 sellerId)
{
    if (!c.search)
        return;
    c.search->clearSellerAuthorHouse();
    fireAndForget(c.search->getAuthorList(sellerId), "Shop authors");
    fireAndForget(c.search->getPublishingHouseList(sellerId), "Shop publishing houses");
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
        if (c.products)
            c.products->clearSellerProducts();
        // Loads started now outdate the seller's lists still under way.
        if (c.categories) {
            c.categories->emptyCategory();
            fireAndForget(c.categories->getCategoryList(true), "Categories after a shop");
        }
        if (c.brands)
            fireAndForget(c.brands->getBrandList(true), "Brands after a shop");
    });
}
