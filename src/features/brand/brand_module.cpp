/*
 * Registers the brand feature: its repository, service and controller with the locator, its
 * routes, and a loader for the brand list under the language reload. brandModule() hands out
 * wire() and the scenes by address, so nothing is registered until the wiring is run.
 */
#include "feature_module.h"

#include "app_context.h"
#include "data/datasource/remote/dio/dio_client.h"
#include "features/brand/brand_routes.h"
#include "features/brand/controllers/brand_controller.h"
#include "features/brand/domain/repositories/brand_repository.h"
#include "features/brand/domain/services/brand_service.h"
#include "features/dashboard/domain/services/dashboard_startup.h"

QList<Scene> brandScenes();

namespace {

// Looks the controller up when it runs, not when it is wired; if there is none, the task ends
// without loading.
QCoro::Task<void> brands(bool reload)
{
    if (BrandController *brandList = runController<BrandController>())
        co_await brandList->getBrandList(reload);
}

void wire(ModuleWiring &wiring)
{
    registerRepository<BrandRepository, BrandRepoInterface>(
        [] { return std::make_shared<BrandRepository>(sl.get<DioClient>()); });
    registerService<BrandService, BrandServiceInterface, BrandRepoInterface>();
    // The brand controller talks to a repository itself: the one registered under its class.
    sl.registerFactory<BrandController>(
        [] { return std::make_shared<BrandController>(sl.get<BrandRepository>(), sl.get<MessageSink>()); });
    registerBrandRoutes(wiring.routes);
    StartupLoaders::languageReload(LanguageReload::brands) = [] { return brands(true); };
}

} // namespace

FeatureModule brandModule() { return {QStringLiteral("brand"), &wire, &brandScenes}; }
