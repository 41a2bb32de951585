#include "feature_module.h"

#include "app_context.h"
#include "data/datasource/remote/dio/dio_client.h"
#include "features/dashboard/domain/services/dashboard_startup.h"
#include "features/product/controllers/product_controller.h"
#include "features/product/controllers/seller_product_controller.h"
#include "features/product/domain/repositories/product_repository.h"
#include "features/product/domain/repositories/seller_product_repository.h"
#include "features/product/domain/services/product_service.h"
#include "features/product/domain/services/seller_product_service.h"
#include "features/product/product_routes.h"

QList<Scene> productScenes();

namespace {

QCoro::Task<void> latestProducts(bool reload)
{
    if (ProductController *products = runController<ProductController>())
        co_await products->getLatestProductList(1, reload);
}

QCoro::Task<void> featuredProducts(bool reload)
{
    if (ProductController *products = runController<ProductController>())
        co_await products->getFeaturedProductList(QStringLiteral("1"), reload);
}

QCoro::Task<void> homeCategoryProducts()
{
    if (ProductController *products = runController<ProductController>())
        co_await products->getHomeCategoryProductList(true);
}

QCoro::Task<void> latestOnePage()
{
    if (ProductController *products = runController<ProductController>())
        co_await products->getLProductList(true);
}

void wire(ModuleWiring &wiring)
{
    sl.registerLazySingleton<ProductRepository, ProductRepositoryInterface>(
        [] { return std::make_shared<ProductRepository>(sl.get<DioClient>()); });
    registerService<ProductService, ProductServiceInterface, ProductRepositoryInterface>();
    sl.registerFactory<ProductController>(
        [] { return std::make_shared<ProductController>(sl.get<ProductServiceInterface>(), sl.get<MessageSink>()); });

    sl.registerLazySingleton<SellerProductRepository, SellerProductRepositoryInterface>(
        [] { return std::make_shared<SellerProductRepository>(sl.get<DioClient>()); });
    registerService<SellerProductService, SellerProductServiceInterface, SellerProductRepositoryInterface>();
    sl.registerFactory<SellerProductController>([] {
        return std::make_shared<SellerProductController>(sl.get<SellerProductServiceInterface>(),
                                                          sl.get<MessageSink>());
    });

    registerProductRoutes(wiring.routes);

    StartupLoaders::load(StartupLoad::latestProducts) = [] { return latestProducts(false); };
    StartupLoaders::load(StartupLoad::featuredProducts) = [] { return featuredProducts(false); };
    StartupLoaders::languageReload(LanguageReload::homeCategoryProducts) = [] { return homeCategoryProducts(); };
    StartupLoaders::languageReload(LanguageReload::latestProducts) = [] { return latestProducts(true); };
    StartupLoaders::languageReload(LanguageReload::featuredProducts) = [] { return featuredProducts(true); };
    StartupLoaders::languageReload(LanguageReload::latestPage) = [] { return latestOnePage(); };
}

} // namespace

FeatureModule productModule() { return {QStringLiteral("product"), &wire, &productScenes}; }
