/*
 * Supplies the loads that the start-up stages and a change of language run. Each helper is a
 * coroutine that looks up its controller when it is called and awaits that controller's request;
 * without the controller it ends without loading anything. registerAppLoaders stores only lambdas
 * that call these helpers, so registering sends no request and makes no controller. Returning the
 * task from each lambda lets whoever runs the list wait for the load.
 */
#include "app_loaders.h"
#include <QDebug>

#include "app_context.h"
#include "features/brand/controllers/brand_controller.h"
#include "features/category/controllers/category_controller.h"
#include "features/dashboard/domain/services/dashboard_startup.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/banner/controllers/banner_controller.h"
#include "features/deal/controllers/featured_deal_controller.h"
#include "features/home/screens/aster_theme_home_screen.h"
#include "features/home/screens/fashion_theme_home_screen.h"
#include "features/home/screens/home_screens.h"
#include "features/splash/controllers/splash_controller.h"
#include "features/deal/controllers/flash_deal_controller.h"
#include "features/product/controllers/product_controller.h"
#include "features/restock/controllers/restock_controller.h"
#include "features/search_product/controllers/search_product_controller.h"
#include "features/shop/controllers/shop_controller.h"
#include "features/wishlist/controllers/wishlist_controller.h"
#include "helper/startup_milestones.h"

namespace {

// The run's controller of a type, or none when the window is gone.
template<typename Controller>
Controller *controller()
{
    // read throws for a type the registry does not have, so isRegistered is asked first and the
    // caller gets null instead. The first successful lookup makes the controller; later ones
    // return the same one until the context is dropped.
    RootContext *context = navigatorKey.currentContext();
    return context && sl.isRegistered<Controller>() ? context->read<Controller>() : nullptr;
}

// Serves both lists: stage 1 passes false, a change of language passes true. The flag is taken by
// value, so the coroutine has its own copy after the lambda that called it has returned.
QCoro::Task<void> latestProducts(bool reload)
{
    if (ProductController *products = controller<ProductController>())
        co_await products->getLatestProductList(1, reload);
}

QCoro::Task<void> featuredProducts(bool reload)
{
    // This controller call takes the page as text, where the latest products take a number.
    if (ProductController *products = controller<ProductController>())
        co_await products->getFeaturedProductList(QStringLiteral("1"), reload);
}

// Registered only as a language reload, so it has no flag to pass on.
QCoro::Task<void> homeCategoryProducts()
{
    if (ProductController *products = controller<ProductController>())
        co_await products->getHomeCategoryProductList(true);
}

// A separate request from latestProducts, made through another method of the same controller; the
// language reloads use both.
QCoro::Task<void> latestOnePage()
{
    if (ProductController *products = controller<ProductController>())
        co_await products->getLProductList(true);
}

// Shared by stage 1, with false, and the language reload, with true.
QCoro::Task<void> categories(bool reload)
{
    if (CategoryController *tree = controller<CategoryController>())
        co_await tree->getCategoryList(reload);
}

QCoro::Task<void> brands(bool reload)
{
    if (BrandController *brandList = controller<BrandController>())
        co_await brandList->getBrandList(reload);
}

QCoro::Task<void> banners()
{
    if (BannerController *bannerList = controller<BannerController>())
        co_await bannerList->getBannerList();
}

QCoro::Task<void> flashDeal()
{
    if (FlashDealController *deal = controller<FlashDealController>())
        co_await deal->getFlashDealList();
}

// Not part of either start-up stage; only a change of language runs it.
QCoro::Task<void> featuredDeals()
{
    if (FeaturedDealController *deals = controller<FeaturedDealController>())
        co_await deals->getFeaturedDealList();
}

// A signed-in customer's hearts.
QCoro::Task<void> wishlist()
{
    AuthController *auth = controller<AuthController>();
    // The login is checked when the load runs, not when it is registered, so a customer who has
    // signed in or out in between is treated correctly. A guest's load ends here without a
    // request.
    if (!auth || !auth->isLoggedIn())
        co_return;
    if (WishListController *wishes = controller<WishListController>())
        co_await wishes->getWishList();
}

// The home of the layout the configuration picks ("default", "theme_aster", anything
// else the fashion one), without the first batch's lists.
QCoro::Task<void> homeLayout()
{
    const SplashController *splash = controller<SplashController>();
    // No splash controller, no configuration yet and a configuration without a theme all give an
    // empty name, which selects the fashion home below.
    const QString theme = splash && splash->configModel ? splash->configModel->active_theme.value_or(QString())
                                                        : QString();
    // Only the chosen branch is evaluated, so a single home starts loading. All three take the
    // same arguments and return the same task type, which a further layout would have to do as
    // well.
    QCoro::Task<HomeLoadResult> load = theme == QLatin1String("default") ? HomePage::loadData(false, true)
                                       : theme == QLatin1String("theme_aster")
                                           ? AsterThemeHomeScreen::loadData(false, true)
                                           : FashionThemeHomePage::loadData(false, true);
    const HomeLoadResult result = co_await std::move(load);
    // Reached before the failure is looked at: the milestone marks the end of the home load,
    // whether or not it succeeded.
    StartupMilestones::instance().reach(StartupMilestones::homeDataLoaded);
    if (result.failure)
        qDebug().noquote() << "Home load:" << *result.failure;
}

// A signed-in customer's restock requests, all at once.
QCoro::Task<void> restockRequests()
{
    AuthController *auth = controller<AuthController>();
    // As with the wishlist, a guest sends no request and the load counts as done.
    if (!auth || !auth->isLoggedIn())
        co_return;
    if (RestockController *restock = controller<RestockController>())
        co_await restock->getRestockProductList(1, true);
}

QCoro::Task<void> topSellers()
{
    // Asks for the first page of the "top" list.
    if (ShopController *shops = controller<ShopController>())
        co_await shops->getTopSellerList(1, QStringLiteral("top"));
}

// The digital books' authors and publishing houses of all shops, for the filters.
QCoro::Task<void> allShopsAuthors()
{
    if (SearchProductController *search = controller<SearchProductController>())
        co_await search->getAuthorList(std::nullopt);
}

QCoro::Task<void> allShopsPublishingHouses()
{
    if (SearchProductController *search = controller<SearchProductController>())
        co_await search->getPublishingHouseList(std::nullopt);
}

} // namespace

void registerAppLoaders()
{
    // Stage 1: banners, categories, latest products, featured products, flash deals.
    QList<StartupLoaders::Loader> &stageOne = StartupLoaders::stageOne();
    // The list is shared and outlives this call. Without the clear, a second registration would
    // leave ten loaders and request everything in stage 1 twice.
    stageOne.clear();
    stageOne << [] { return banners(); } << [] { return categories(false); }
             << [] { return latestProducts(false); } << [] { return featuredProducts(false); }
             << [] { return flashDeal(); };

    // Stage 2, once stage 1 is done or has timed out: both author lists of all shops, the
    // wishlist, the restock requests, and the home layout's own lists (the cart and the
    // notifications among them).
    QList<StartupLoaders::Loader> &stageTwo = StartupLoaders::stageTwo();
    // Emptied for the same reason as stage 1; the five loads below are then its whole content.
    stageTwo.clear();
    stageTwo << [] { return allShopsAuthors(); } << [] { return allShopsPublishingHouses(); }
             << [] { return wishlist(); } << [] { return restockRequests(); } << [] { return homeLayout(); };

    // After a language change: categories, home categories, top sellers, brands, latest
    // and featured products, featured deals, the latest page.
    StartupLoaders::languageReloads() = {};
    // Each load goes into the slot its LanguageReload value names, so the order of these lines
    // does not matter. The reset above empties the slots first: a value without a line here keeps
    // no load from an earlier registration.
    StartupLoaders::languageReload(LanguageReload::categories) = [] { return categories(true); };
    StartupLoaders::languageReload(LanguageReload::homeCategoryProducts) = [] { return homeCategoryProducts(); };
    StartupLoaders::languageReload(LanguageReload::topSellers) = [] { return topSellers(); };
    StartupLoaders::languageReload(LanguageReload::brands) = [] { return brands(true); };
    // The same helper as in stage 1, now with true, as are the categories and the featured
    // products.
    StartupLoaders::languageReload(LanguageReload::latestProducts) = [] { return latestProducts(true); };
    StartupLoaders::languageReload(LanguageReload::featuredProducts) = [] { return featuredProducts(true); };
    StartupLoaders::languageReload(LanguageReload::featuredDeals) = [] { return featuredDeals(); };
    StartupLoaders::languageReload(LanguageReload::latestPage) = [] { return latestOnePage(); };
}
