/*
 * Plugs the restock feature into the app: wire registers the repository, the service on top of it
 * and the controller on top of that, then adds the page route, the start-up load and the sign-out
 * step. restockModule bundles wire with the feature's name and its scenes.
 */
#include "feature_module.h"

#include "app_context.h"
#include "data/datasource/remote/dio/dio_client.h"
#include "features/dashboard/domain/services/dashboard_startup.h"
#include "features/restock/controllers/restock_controller.h"
#include "features/restock/domain/repositories/restock_repository.h"
#include "features/restock/domain/services/restock_service.h"
#include "features/restock/restock_routes.h"

QList<Scene> restockScenes();

namespace {

// A signed-in customer's restock requests, all at once (stage 2 starts it for a
// customer only).
QCoro::Task<void> restockRequests()
{
    // Without a controller the start-up load ends at once and asks for nothing.
    if (RestockController *restock = runController<RestockController>())
        co_await restock->getRestockProductList(1, true);
}

void wire(ModuleWiring &wiring)
{
    registerRepository<RestockRepository, RestockRepositoryInterface>(
        [] { return std::make_shared<RestockRepository>(sl.get<DioClient>()); });
    registerService<RestockService, RestockServiceInterface, RestockRepositoryInterface>();
    sl.registerFactory<RestockController>(
        [] { return std::make_shared<RestockController>(sl.get<RestockServiceInterface>()); });
    registerRestockRoutes(wiring.routes);
    StartupLoaders::load(StartupLoad::restockRequests) = [] { return restockRequests(); };
    // Signing out makes the controller forget its state, so one customer's requests are not left
    // for the next.
    wiring.signOut << [] {
        if (RestockController *restock = runController<RestockController>())
            restock->forget();
    };
}

} // namespace

FeatureModule restockModule() { return {QStringLiteral("restock"), &wire, &restockScenes}; }
