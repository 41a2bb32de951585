/*
 * Connects the splash feature to the rest of the program through one wiring function, which the
 * returned FeatureModule carries. It registers how the repository, service and controller are
 * made, adds the route, and fills two hooks: one gives the splash screen other features' lists,
 * the other reloads the configuration on a language change. The hooks look controllers up when
 * called, so wiring needs none to exist.
 */
#include "feature_module.h"

#include "data/datasource/remote/dio/dio_client.h"
#include "app_context.h"
#include "data/local/settings_store.h"
#include "features/banner/controllers/banner_controller.h"
#include "features/category/controllers/category_controller.h"
#include "features/dashboard/domain/services/dashboard_startup.h"
#include "features/deal/controllers/flash_deal_controller.h"
#include "features/product/controllers/product_controller.h"
#include "features/splash/controllers/splash_controller.h"
#include "features/splash/domain/repositories/splash_repository.h"
#include "features/splash/domain/services/splash_service.h"
#include "features/splash/screens/splash_screen.h"
#include "features/splash/splash_routes.h"

#include <stdexcept>

QList<Scene> splashScenes();

namespace {

// The configuration carries texts of the shop (the announcement, the policies) in the
// language it was asked in.
QCoro::Task<void> configuration()
{
    // Without a splash controller the reload completes with nothing done. The flag is dropped
    // because the caller expects only completion.
    if (SplashController *splash = runController<SplashController>()) {
        const bool fetched = co_await splash->initConfig();
        Q_UNUSED(fetched);
    }
}

// The home's first lists, whose first pictures the splash fetches ahead.
SplashScreen::FirstLists firstLists()
{
    // The pointers lead into the controllers' own members and are not copies, so they are meant
    // for immediate use and asked for again at each change.
    SplashScreen::FirstLists lists;
    if (const BannerController *banners = runController<BannerController>())
        lists.mainBanners = banners->mainBannerList ? &*banners->mainBannerList : nullptr;
    if (const CategoryController *categories = runController<CategoryController>())
        lists.categories = &categories->categoryList;
    if (const ProductController *products = runController<ProductController>()) {
        lists.featuredProducts = products->featuredProductList ? &*products->featuredProductList : nullptr;
        lists.latestProducts = products->latestProductList ? &*products->latestProductList : nullptr;
    }
    if (const FlashDealController *deal = runController<FlashDealController>()) {
        lists.flashDealProducts = &deal->flashDealList;
        // The product list's address says nothing about arrival; the deal's presence does.
        lists.flashDealIn = deal->flashDeal.has_value();
    }
    return lists;
}

// Controllers missing from the run are left out, so the result may be shorter than four or empty.
QList<ChangeNotifier *> firstListNotifiers()
{
    QList<ChangeNotifier *> notifiers;
    for (ChangeNotifier *notifier : std::initializer_list<ChangeNotifier *>{
             runController<BannerController>(), runController<CategoryController>(),
             runController<ProductController>(), runController<FlashDealController>()}) {
        if (notifier)
            notifiers << notifier;
    }
    return notifiers;
}

void wire(ModuleWiring &wiring)
{
    // The lambda defers the lookups of the client and the settings until a repository is made.
    registerRepository<SplashRepository, SplashRepositoryInterface>(
        [] { return std::make_shared<SplashRepository>(sl.get<DioClient>(), sl.get<SettingsStore>()); });
    registerService<SplashService, SplashServiceInterface, SplashRepositoryInterface>();
    sl.registerFactory<SplashController>([] {
        return std::make_shared<SplashController>(sl.get<SplashServiceInterface>(), sl.get<MessageSink>(),
                                                  sl.get<RouteNavigator>());
    });
    // The shop's configuration the features read is the one the run's splash fills.
    sl.registerFactory<ShopConfiguration>([] {
        // The configuration lives in the controller of the running state scope, so asking before
        // that scope exists throws instead of returning an empty configuration.
        RootContext *context = navigatorKey.currentContext();
        if (!context)
            throw std::logic_error("the shop's configuration is read in the run's state scope");
        return context->read<SplashController>()->sharedConfiguration();
    });
    registerSplashRoutes(wiring.routes);
    SplashScreen::firstListsHook() = {&firstLists, &firstListNotifiers};
    StartupLoaders::languageReload(LanguageReload::configuration) = [] { return configuration(); };
}

} // namespace

FeatureModule splashModule() { return {QStringLiteral("splash"), &wire, &splashScenes}; }
