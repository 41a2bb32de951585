#include "features/home/screens/home_load_rows.h"

#include "app_context.h"
#include "features/address/controllers/address_controller.h"
#include "core/profile/customer_profile.h"
#include "core/session/session.h"
#include "features/banner/controllers/banner_controller.h"
#include "features/brand/controllers/brand_controller.h"
#include "features/cart/controllers/cart_controller.h"
#include "features/category/controllers/category_controller.h"
#include "features/deal/controllers/featured_deal_controller.h"
#include "features/notification/controllers/notification_controller.h"
#include "features/order/controllers/order_controller.h"
#include "features/product/controllers/product_controller.h"
#include "features/product/controllers/seller_product_controller.h"
#include "features/profile/profile_routes.h"
#include "features/shop/controllers/shop_controller.h"

namespace HomeLoadRows {

namespace {

// A row of controller T: never run without T; `operation` starts T's load.
template<typename T>
HomeLoadRow rowOf(const char *name, std::function<QCoro::Task<void>(T *)> operation, Condition when = {})
{
    HomeLoadRow row;
    row.name = QString::fromLatin1(name);
    row.condition = [when] { return runController<T>() && (!when || when()); };
    row.start = [operation] { return operation(runController<T>()); };
    return row;
}

} // namespace

bool loggedIn()
{
    const Session *auth = runController<Session>();
    return auth && auth->isLoggedIn();
}

bool profileMissing(bool signedIn)
{
    const CustomerProfile *profile = runController<CustomerProfile>();
    return signedIn && profile && !profile->userInfoModel;
}

Condition unless(bool firstScreenStarted)
{
    return [firstScreenStarted] { return !firstScreenStarted; };
}

HomeLoadRow categories(bool reload, Condition when)
{
    return rowOf<CategoryController>(
        "getCategoryList", [reload](CategoryController *c) { return c->getCategoryList(reload); }, when);
}

HomeLoadRow banners(Condition when)
{
    return rowOf<BannerController>("getBannerList", [](BannerController *c) { return c->getBannerList(); }, when);
}

HomeLoadRow latestProducts(bool reload, Condition when)
{
    return rowOf<ProductController>(
        "getLatestProductList", [reload](ProductController *c) { return c->getLatestProductList(1, reload); }, when);
}

HomeLoadRow featuredProducts(bool reload, Condition when)
{
    return rowOf<ProductController>(
        "getFeaturedProductList",
        [reload](ProductController *c) { return c->getFeaturedProductList(QStringLiteral("1"), reload); }, when);
}

HomeLoadRow topSellers()
{
    return rowOf<ShopController>("getTopSellerList",
                                 [](ShopController *c) { return c->getTopSellerList(1, QStringLiteral("top")); });
}

HomeLoadRow allSellers()
{
    return rowOf<ShopController>("getAllSellerList", [](ShopController *c) { return c->getAllSellerList(); });
}

HomeLoadRow moreStores()
{
    return rowOf<ShopController>("getMoreStore",
                                 [](ShopController *c) { return HomeLoad::discard(c->getMoreStore()); });
}

HomeLoadRow addresses(Condition when)
{
    return rowOf<AddressController>(
        "getAddressList", [](AddressController *c) { return HomeLoad::discard(c->getAddressList()); }, when);
}

HomeLoadRow cart()
{
    // The cart keeps its own reload flag (true) here.
    return rowOf<CartController>("getCartData", [](CartController *c) { return HomeLoad::discard(c->getCartData()); });
}

HomeLoadRow homeCategoryProducts(bool reload)
{
    return rowOf<ProductController>("getHomeCategoryProductList",
                                    [reload](ProductController *c) { return c->getHomeCategoryProductList(reload); });
}

HomeLoadRow brands(bool reload)
{
    return rowOf<BrandController>("getBrandList", [reload](BrandController *c) { return c->getBrandList(reload); });
}

HomeLoadRow featuredDeals()
{
    return rowOf<FeaturedDealController>("getFeaturedDealList",
                                         [](FeaturedDealController *c) { return c->getFeaturedDealList(); });
}

HomeLoadRow lProducts(bool reload)
{
    return rowOf<ProductController>("getLProductList",
                                    [reload](ProductController *c) { return c->getLProductList(reload); });
}

HomeLoadRow recommendedProduct()
{
    return rowOf<ProductController>("getRecommendedProduct",
                                    [](ProductController *c) { return c->getRecommendedProduct(); });
}

HomeLoadRow clearanceProducts()
{
    return rowOf<ProductController>("getClearanceAllProductList",
                                    [](ProductController *c) { return c->getClearanceAllProductList(); });
}

HomeLoadRow findWhatYouNeed()
{
    return rowOf<ProductController>("findWhatYouNeed", [](ProductController *c) { return c->findWhatYouNeed(); });
}

HomeLoadRow justForYou()
{
    return rowOf<ProductController>("getJustForYouProduct",
                                    [](ProductController *c) { return c->getJustForYouProduct(); });
}

HomeLoadRow mostDemanded()
{
    return rowOf<ProductController>("getMostDemandedProduct",
                                    [](ProductController *c) { return c->getMostDemandedProduct(); });
}

HomeLoadRow mostSearching()
{
    return rowOf<ProductController>("getMostSearchingProduct",
                                    [](ProductController *c) { return c->getMostSearchingProduct(1); });
}

HomeLoadRow notifications(bool reload)
{
    return rowOf<NotificationController>(
        "getNotificationList", [](NotificationController *c) { return c->getNotificationList(); },
        [reload] {
            const NotificationController *page = runController<NotificationController>();
            const auto &held = page->notificationItemModel;
            return reload || !held || !held->notification || held->notification->empty();
        });
}

HomeLoadRow profile(Condition when)
{
    return rowOf<CustomerProfile>(
        "getUserInfo", [](CustomerProfile *) { return HomeLoad::discard(ProfileFeature::loadCustomer()); }, when);
}

HomeLoadRow shopAgain(Condition when)
{
    return rowOf<SellerProductController>(
        "getShopAgainFromRecentStore", [](SellerProductController *c) { return c->getShopAgainFromRecentStore(); },
        when);
}

HomeLoadRow orderAgain(Condition when)
{
    return rowOf<OrderController>(
        "getOrderList",
        [](OrderController *c) {
            return c->getOrderList(1, QStringLiteral("delivered"), OrderController::reorderKind);
        },
        when);
}

} // namespace HomeLoadRows
