/*
 * Plugs the banner feature into the application: wire registers how its objects are made, its
 * routes and its two loaders, and bannerModule hands wire and the scenes over by address. The
 * objects form a chain, the controller taking the service and the service the repository.
 */
#include "feature_module.h"

#include "app_context.h"
#include "data/datasource/remote/dio/dio_client.h"
#include "features/banner/banner_routes.h"
#include "features/banner/controllers/banner_controller.h"
#include "features/banner/domain/repositories/banner_repository.h"
#include "features/banner/domain/services/banner_service.h"
#include "features/brand/controllers/brand_controller.h"
#include "features/category/controllers/category_controller.h"
#include "features/dashboard/domain/services/dashboard_startup.h"
#include "features/shop/controllers/shop_controller.h"
#include "features/shop/shop_routes.h"

QList<Scene> bannerScenes();

namespace {

QCoro::Task<void> banners()
{
    if (BannerController *bannerList = runController<BannerController>())
        co_await bannerList->getBannerList();
}

// After a language change, reloads banners that were already loaded; when the main list is still
// absent there is nothing to refresh and no request is made.
QCoro::Task<void> heldBanners()
{
    BannerController *bannerList = runController<BannerController>();
    if (bannerList && bannerList->mainBannerList)
        co_await bannerList->getBannerList();
}

// The run's categories, brands and sellers as they stand, for a tap on a banner.
BannerRedirectLists redirectLists()
{
    // The pointers lead straight into the controllers' own lists, so they are meant for immediate
    // use and must not outlive those controllers. A controller that is not there leaves its
    // pointer null.
    BannerRedirectLists lists;
    if (const CategoryController *categories = runController<CategoryController>())
        lists.categories = &categories->categoryList;
    if (const BrandController *brands = runController<BrandController>())
        lists.brands = &brands->brandList;
    // Looks the shop controller up when called, not when the lists are gathered, and gives none
    // while the sellers are not loaded.
    lists.shopPage = [](qint64 sellerId) -> std::optional<TopSellerProductArgs> {
        const ShopController *shops = runController<ShopController>();
        if (!shops || !shops->allSellerModel || !shops->allSellerModel->sellers)
            return std::nullopt;
        return TopSellerProductArgs::ofListedSeller(*shops->allSellerModel->sellers, sellerId);
    };
    return lists;
}

void wire(ModuleWiring &wiring)
{
    registerRepository<BannerRepository, BannerRepositoryInterface>(
        [] { return std::make_shared<BannerRepository>(sl.get<DioClient>()); });
    registerService<BannerService, BannerServiceInterface, BannerRepositoryInterface>();
    sl.registerFactory<BannerController>([] {
        // redirectLists is passed as a function, so a tap sees the lists of that moment and not
        // those at construction.
        return std::make_shared<BannerController>(sl.get<BannerServiceInterface>(), sl.get<MessageSink>(),
                                                  sl.get<RouteNavigator>(), &redirectLists);
    });
    registerBannerRoutes(wiring.routes);
    StartupLoaders::load(StartupLoad::banners) = [] { return banners(); };
    StartupLoaders::languageReload(LanguageReload::banners) = [] { return heldBanners(); };
}

} // namespace

FeatureModule bannerModule() { return {QStringLiteral("banner"), &wire, &bannerScenes}; }
