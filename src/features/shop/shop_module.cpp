#include "feature_module.h"

#include "app_context.h"
#include "data/datasource/remote/dio/dio_client.h"
#include "features/dashboard/domain/services/dashboard_startup.h"
#include "features/shop/controllers/shop_controller.h"
#include "features/shop/domain/repositories/shop_repository.h"
#include "features/shop/domain/services/shop_service.h"
#include "features/shop/shop_routes.h"

QList<Scene> shopScenes();

namespace {

QCoro::Task<void> topSellers()
{
    if (ShopController *shops = runController<ShopController>())
        co_await shops->getTopSellerList(1, QStringLiteral("top"));
}

QCoro::Task<void> heldSellerLists()
{
    ShopController *shops = runController<ShopController>();
    if (!shops)
        co_return;
    QPointer<ShopController> self(shops);
    if (shops->allSellerModel)
        co_await shops->getAllSellerList();
    if (self && !self->moreStoreList.empty()) {
        const ApiResponse answer = co_await self->getMoreStore();
        Q_UNUSED(answer);
    }
}

void wire(ModuleWiring &wiring)
{
    sl.registerLazySingleton<ShopRepository, ShopRepositoryInterface>(
        [] { return std::make_shared<ShopRepository>(sl.get<DioClient>()); });
    registerService<ShopService, ShopServiceInterface, ShopRepositoryInterface>();
    sl.registerFactory<ShopController>(
        [] { return std::make_shared<ShopController>(sl.get<ShopServiceInterface>(), sl.get<MessageSink>()); });
    registerShopRoutes(wiring.routes);
    StartupLoaders::languageReload(LanguageReload::topSellers) = [] { return topSellers(); };
    StartupLoaders::languageReload(LanguageReload::sellerLists) = [] { return heldSellerLists(); };
}

} // namespace

FeatureModule shopModule() { return {QStringLiteral("shop"), &wire, &shopScenes}; }
