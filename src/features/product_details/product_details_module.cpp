#include "feature_module.h"

#include "app_context.h"
#include "data/datasource/remote/dio/dio_client.h"
#include "features/product/controllers/seller_product_controller.h"
#include "features/product_details/controllers/product_details_controller.h"
#include "features/product_details/domain/repositories/product_details_repository.h"
#include "features/product_details/domain/services/product_details_service.h"
#include "features/product_details/product_details_routes.h"
#include "helper/fire_and_forget.h"

QList<Scene> productDetailsScenes();
std::optional<Scene> productSceneNamed(const QString &name);

namespace {

// The product page's more-from-this-shop list, on the run's shop lists.
void loadRunSellerMoreProducts(const QString &sellerId, const QString &productId)
{
    if (SellerProductController *products = runController<SellerProductController>())
        fireAndForget(products->getSellerMoreProductList(sellerId, productId), "More from the shop");
}

void wire(ModuleWiring &wiring)
{
    sl.registerLazySingleton<ProductDetailsRepository, ProductDetailsRepositoryInterface>(
        [] { return std::make_shared<ProductDetailsRepository>(sl.get<DioClient>()); });
    registerService<ProductDetailsService, ProductDetailsServiceInterface, ProductDetailsRepositoryInterface>();
    sl.registerFactory<ProductDetailsController>([] {
        ProductDetailsEnvironment env;
        env.loadSellerMoreProducts = loadRunSellerMoreProducts;
        env.routes = sl.get<RouteNavigator>();
        return std::make_shared<ProductDetailsController>(sl.get<ProductDetailsServiceInterface>(),
                                                          sl.get<MessageSink>(), std::move(env));
    });
    registerProductDetailsRoutes(wiring.routes);
}

} // namespace

FeatureModule productDetailsModule()
{
    return {QStringLiteral("product_details"), &wire, &productDetailsScenes, &productSceneNamed};
}
