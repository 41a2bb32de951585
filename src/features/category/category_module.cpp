/*
 * Plugs the category feature into the app: wire() registers the repository, the service on top of
 * it and the controller on top of that, then adds the route and the two loader entries. The
 * controller gets hooks instead of the brand and shop-product controllers themselves, so those are
 * looked up only when a tick reset needs them.
 */
#include "feature_module.h"

#include "app_context.h"
#include "data/datasource/remote/dio/dio_client.h"
#include "features/brand/controllers/brand_controller.h"
#include "features/category/category_routes.h"
#include "features/category/controllers/category_controller.h"
#include "features/category/domain/repositories/category_repository.h"
#include "features/category/domain/services/category_service.h"
#include "features/dashboard/domain/services/dashboard_startup.h"
#include "features/product/controllers/seller_product_controller.h"
#include "helper/fire_and_forget.h"

QList<Scene> categoryScenes();

namespace {

// A tick reset's follow-up loads, on the run's brand and shop-product controllers.
CategoryResetHooks resetHooks()
{
    CategoryResetHooks hooks;
    // The lookup may give null, and the reload is then skipped. fireAndForget() does not wait, so
    // the reset ends before the brands arrive.
    hooks.reloadBrands = [] {
        if (BrandController *brands = runController<BrandController>())
            fireAndForget(brands->getBrandList(true), "Brand reload");
    };
    // The two loads are independent: a missing brand controller does not keep the products from
    // loading.
    hooks.reloadShopBrandsAndProducts = [](qint64 sellerId) {
        if (BrandController *brands = runController<BrandController>())
            fireAndForget(brands->getSellerWiseBrandList(sellerId), "Shop brand reload");
        if (SellerProductController *products = runController<SellerProductController>())
            fireAndForget(products->getSellerProductList(QString::number(sellerId), 1), "Shop product reload");
    };
    return hooks;
}

// Finishes without loading when the run has no category controller.
QCoro::Task<void> categories(bool reload)
{
    if (CategoryController *tree = runController<CategoryController>())
        co_await tree->getCategoryList(reload);
}

void wire(ModuleWiring &wiring)
{
    // The lambda asks for the DioClient when it runs, not while wire() runs.
    registerRepository<CategoryRepository, CategoryRepoInterface>(
        [] { return std::make_shared<CategoryRepository>(sl.get<DioClient>()); });
    registerService<CategoryService, CategoryServiceInterface, CategoryRepoInterface>();
    sl.registerFactory<CategoryController>([] {
        return std::make_shared<CategoryController>(sl.get<CategoryServiceInterface>(), sl.get<MessageSink>(),
                                                    resetHooks());
    });
    registerCategoryRoutes(wiring.routes);
    // At startup a filled cached row is enough; after a language change the network is asked as
    // well.
    StartupLoaders::load(StartupLoad::categories) = [] { return categories(false); };
    StartupLoaders::languageReload(LanguageReload::categories) = [] { return categories(true); };
}

} // namespace

FeatureModule categoryModule() { return {QStringLiteral("category"), &wire, &categoryScenes}; }
