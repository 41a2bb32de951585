/*
 * Wires the flash deal and the featured deals into the application. For each of them wire()
 * registers a repository over the DioClient from sl, a service over that repository's interface,
 * and a controller over the service's interface. It then adds the screens' routes and fills the
 * dashboard's startup and language-reload slots with small coroutines that look up their
 * controller only when they run. dealModule() bundles wire() with the feature's name and its
 * scenes.
 */
#include "feature_module.h"

#include "app_context.h"
#include "data/datasource/remote/dio/dio_client.h"
#include "features/dashboard/domain/services/dashboard_startup.h"
#include "features/deal/controllers/featured_deal_controller.h"
#include "features/deal/controllers/flash_deal_controller.h"
#include "features/deal/deal_routes.h"
#include "features/deal/domain/repositories/featured_deal_repository.h"
#include "features/deal/domain/repositories/flash_deal_repository.h"
#include "features/deal/domain/services/featured_deal_service.h"
#include "features/deal/domain/services/flash_deal_service.h"

// Defined in deal_scenes.cpp outside its anonymous namespace, so the name links here.
QList<Scene> dealScenes();

namespace {

QCoro::Task<void> flashDeal()
{
    // With no controller to be had, the coroutine finishes without a request.
    if (FlashDealController *deal = runController<FlashDealController>())
        co_await deal->getFlashDealList();
}

// Reloads only when a deal is already held, so a language change before the first load sends
// nothing from here.
QCoro::Task<void> heldFlashDeal()
{
    FlashDealController *deal = runController<FlashDealController>();
    if (deal && deal->flashDeal)
        co_await deal->getFlashDealList();
}

QCoro::Task<void> featuredDeals()
{
    if (FeaturedDealController *deals = runController<FeaturedDealController>())
        co_await deals->getFeaturedDealList();
}

void wire(ModuleWiring &wiring)
{
    registerRepository<FlashDealRepository, FlashDealRepositoryInterface>(
        [] { return std::make_shared<FlashDealRepository>(sl.get<DioClient>()); });
    registerService<FlashDealService, FlashDealServiceInterface, FlashDealRepositoryInterface>();
    sl.registerFactory<FlashDealController>(
        [] { return std::make_shared<FlashDealController>(sl.get<FlashDealServiceInterface>(), sl.get<MessageSink>()); });

    registerRepository<FeaturedDealRepository, FeaturedDealRepositoryInterface>(
        [] { return std::make_shared<FeaturedDealRepository>(sl.get<DioClient>()); });
    registerService<FeaturedDealService, FeaturedDealServiceInterface, FeaturedDealRepositoryInterface>();
    sl.registerFactory<FeaturedDealController>([] {
        return std::make_shared<FeaturedDealController>(sl.get<FeaturedDealServiceInterface>(), sl.get<MessageSink>());
    });

    registerDealRoutes(wiring.routes);
    // Startup loads the flash deal whether or not one is held, while the language slot goes
    // through the check in heldFlashDeal().
    StartupLoaders::load(StartupLoad::flashDeals) = [] { return flashDeal(); };
    StartupLoaders::languageReload(LanguageReload::featuredDeals) = [] { return featuredDeals(); };
    StartupLoaders::languageReload(LanguageReload::flashDeal) = [] { return heldFlashDeal(); };
}

} // namespace

FeatureModule dealModule() { return {QStringLiteral("deal"), &wire, &dealScenes}; }
