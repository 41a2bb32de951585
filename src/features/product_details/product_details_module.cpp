/*
 * Plugs the product page into the application. productDetailsModule hands out the wire function,
 * which registers the repository, the service and the controller, adds the page's routes and gives
 * the screen its access to the product lists. Those lists belong to the product feature's
 * controllers, which are looked up at each use and may be absent.
 */
#include "feature_module.h"

#include "app_context.h"
#include "data/datasource/remote/dio/dio_client.h"
#include "features/product/controllers/product_controller.h"
#include "features/product/controllers/seller_product_controller.h"
#include "features/product_details/controllers/product_details_controller.h"
#include "features/product_details/domain/repositories/product_details_repository.h"
#include "features/product_details/domain/services/product_details_service.h"
#include "features/product_details/product_details_routes.h"
#include "features/product_details/screens/product_details_screen.h"
#include "helper/fire_and_forget.h"

QList<Scene> productDetailsScenes();
std::optional<Scene> productSceneNamed(const QString &name);

namespace {

// The product page's more-from-this-shop list, on the run's shop lists.
void loadRunSellerMoreProducts(const QString &sellerId, const QString &productId)
{
    // Without a running controller nothing is loaded. The load is not awaited, so the caller goes
    // on at once.
    if (SellerProductController *products = runController<SellerProductController>())
        fireAndForget(products->getSellerMoreProductList(sellerId, productId), "More from the shop");
}

// The product lists under the product page: the related products and the shop's
// other products, as the product feature holds them.
ProductDetailsScreen::ProductListsHook productPageLists()
{
    // The lambdas capture nothing and ask for the controller on every call, so the hook holds no
    // pointer that could go stale.
    ProductDetailsScreen::ProductListsHook hook;
    hook.relatedNotifier = []() -> ChangeNotifier * { return runController<ProductController>(); };
    hook.shopNotifier = []() -> ChangeNotifier * { return runController<SellerProductController>(); };
    hook.related = []() -> std::optional<std::vector<Product>> {
        // No controller and no list give the same absent result.
        const ProductController *products = runController<ProductController>();
        return products ? products->relatedProductList : std::nullopt;
    };
    hook.moreFromShop = []() -> std::optional<std::vector<Product>> {
        const SellerProductController *products = runController<SellerProductController>();
        // Absent means that no answer is held yet; an answer without products becomes an empty
        // list, so the two can be told apart.
        if (!products || !products->sellerMoreProductModel)
            return std::nullopt;
        return products->sellerMoreProductModel->products.value_or(std::vector<Product>());
    };
    hook.loadRelated = [](const QString &productId, bool forgetPrevious) {
        ProductController *products = runController<ProductController>();
        if (!products)
            return;
        // The old list goes before the new load starts, so that the removal cannot wipe the new
        // answer.
        if (forgetPrevious)
            products->removePrevRelatedProduct();
        fireAndForget(products->initRelatedProductList(productId), "Related products");
    };
    return hook;
}

void wire(ModuleWiring &wiring)
{
    registerRepository<ProductDetailsRepository, ProductDetailsRepositoryInterface>(
        [] { return std::make_shared<ProductDetailsRepository>(sl.get<DioClient>()); });
    registerService<ProductDetailsService, ProductDetailsServiceInterface, ProductDetailsRepositoryInterface>();
    // The lambda runs when a controller is made, not during wiring, so its dependencies are looked
    // up only then.
    sl.registerFactory<ProductDetailsController>([] {
        ProductDetailsEnvironment env;
        env.loadSellerMoreProducts = loadRunSellerMoreProducts;
        env.routes = sl.get<RouteNavigator>();
        return std::make_shared<ProductDetailsController>(sl.get<ProductDetailsServiceInterface>(),
                                                          sl.get<MessageSink>(), std::move(env));
    });
    registerProductDetailsRoutes(wiring.routes);
    // Assigns through the returned reference, replacing whatever hook the screen class held.
    ProductDetailsScreen::productListsHook() = productPageLists();
}

} // namespace

// Registers nothing by itself; that happens when the returned wire function is called.
FeatureModule productDetailsModule()
{
    return {QStringLiteral("product_details"), &wire, &productDetailsScenes, &productSceneNamed};
}
