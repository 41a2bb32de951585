/*
 * Wires the product feature into the application: repositories, services, controllers, routes and
 * the loads that other features may start. productModule only hands out function pointers; the
 * work happens when wire is called. wire registers factories and fills the StartupLoaders slots
 * with small lambdas, and these call the coroutines above it. Each coroutine looks up its
 * controller only when it runs and finishes without loading if there is none, so a slot can be
 * filled before a controller exists.
 */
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

#include <vector>

// Declared here so that productModule can take its address.
QList<Scene> productScenes();

namespace {

// The same coroutine serves both uses of a flag: startup passes false, while latestInLanguage
// makes its own call with true.
QCoro::Task<void> latestProducts(bool reload)
{
    if (ProductController *products = runController<ProductController>())
        co_await products->getLatestProductList(1, reload);
}

QCoro::Task<void> featuredProducts(bool reload)
{
    // This controller call takes its page as text, unlike the latest list, which takes a number.
    if (ProductController *products = runController<ProductController>())
        co_await products->getFeaturedProductList(QStringLiteral("1"), reload);
}

QCoro::Task<void> homeCategoryProducts()
{
    if (ProductController *products = runController<ProductController>())
        co_await products->getHomeCategoryProductList(true);
}

// The tab list in the new language, under its kind's name in it.
QCoro::Task<void> latestInLanguage()
{
    if (ProductController *products = runController<ProductController>()) {
        // Done before the await, so the title has already changed while the list is still loading.
        products->retranslateTitle();
        co_await products->getLatestProductList(1, true);
    }
}

// The home sections a layout has loaded, each again; the others stay unasked.
QCoro::Task<void> heldSections()
{
    ProductController *products = runController<ProductController>();
    // Needed before the tests below, which all read members through the pointer.
    if (!products)
        co_return;
    // Started together, as the home's load starts them.
    std::vector<QCoro::Task<void>> loads;
    // A model that is set marks a section as loaded, and only then is its load started. With only
    // clearance and justForYou held, the vector gets two tasks and the other four sections cause
    // no request.
    if (products->clearanceProductModel)
        loads.push_back(products->getClearanceAllProductList());
    if (products->recommendedProduct)
        loads.push_back(products->getRecommendedProduct());
    if (products->justForYouProductList)
        loads.push_back(products->getJustForYouProduct());
    if (products->findWhatYouNeedModel)
        loads.push_back(products->findWhatYouNeed());
    if (products->mostDemandedProductModel)
        loads.push_back(products->getMostDemandedProduct());
    if (products->mostSearchingProductModel)
        loads.push_back(products->getMostSearchingProduct(1));
    // QCoro tasks begin running when they are called, so the loads are already under way and this
    // loop only waits for them. Awaiting one after another does not put them in sequence; the
    // coroutine ends once all have finished.
    for (QCoro::Task<void> &load : loads)
        co_await std::move(load);
}

QCoro::Task<void> heldShopAgain()
{
    SellerProductController *sellers = runController<SellerProductController>();
    // An empty list counts as not loaded, so a shopper who has no such products causes no request
    // on a language change.
    if (sellers && !sellers->shopAgainFromRecentStoreList.empty())
        co_await sellers->getShopAgainFromRecentStore();
}

QCoro::Task<void> latestOnePage()
{
    if (ProductController *products = runController<ProductController>())
        co_await products->getLProductList(true);
}

void wire(ModuleWiring &wiring)
{
    // The lambda resolves DioClient when it runs, not while wiring.
    registerRepository<ProductRepository, ProductRepositoryInterface>(
        [] { return std::make_shared<ProductRepository>(sl.get<DioClient>()); });
    registerService<ProductService, ProductServiceInterface, ProductRepositoryInterface>();
    // Each run of this factory makes a new controller, which is given the service by its interface
    // and never sees the repository.
    sl.registerFactory<ProductController>(
        [] { return std::make_shared<ProductController>(sl.get<ProductServiceInterface>(), sl.get<MessageSink>()); });

    registerRepository<SellerProductRepository, SellerProductRepositoryInterface>(
        [] { return std::make_shared<SellerProductRepository>(sl.get<DioClient>()); });
    registerService<SellerProductService, SellerProductServiceInterface, SellerProductRepositoryInterface>();
    // Follows the same chain for shops: repository, service, then a controller that also gets the
    // message sink.
    sl.registerFactory<SellerProductController>([] {
        return std::make_shared<SellerProductController>(sl.get<SellerProductServiceInterface>(),
                                                          sl.get<MessageSink>());
    });

    registerProductRoutes(wiring.routes);

    // Startup passes false for reload, whereas the language slot for featured products below
    // passes true. Each lambda captures nothing, so it holds no controller alive between calls.
    StartupLoaders::load(StartupLoad::latestProducts) = [] { return latestProducts(false); };
    StartupLoaders::load(StartupLoad::featuredProducts) = [] { return featuredProducts(false); };
    StartupLoaders::languageReload(LanguageReload::homeCategoryProducts) = [] { return homeCategoryProducts(); };
    StartupLoaders::languageReload(LanguageReload::latestProducts) = [] { return latestInLanguage(); };
    StartupLoaders::languageReload(LanguageReload::featuredProducts) = [] { return featuredProducts(true); };
    StartupLoaders::languageReload(LanguageReload::latestPage) = [] { return latestOnePage(); };
    // One slot covers six home sections; heldSections picks out those that are loaded.
    StartupLoaders::languageReload(LanguageReload::productSections) = [] { return heldSections(); };
    StartupLoaders::languageReload(LanguageReload::shopAgain) = [] { return heldShopAgain(); };
}

} // namespace

// Gives the feature's name and the two entry points as pointers; calling this registers nothing
// yet.
FeatureModule productModule() { return {QStringLiteral("product"), &wire, &productScenes}; }
