/*
 * Registers the compare feature's repository, service and controller with the service locator,
 * adds its routes and hooks into sign-out; the app receives all of this, with the scenes, as one
 * FeatureModule.
 */
#include "feature_module.h"

#include "app_context.h"
#include "data/datasource/remote/dio/dio_client.h"
#include "features/compare/compare_routes.h"
#include "features/compare/controllers/compare_controller.h"
#include "features/compare/domain/repositories/compare_repository.h"
#include "features/compare/domain/services/compare_service.h"

QList<Scene> compareScenes();

namespace {

void wire(ModuleWiring &wiring)
{
    registerRepository<CompareRepository, CompareRepositoryInterface>(
        [] { return std::make_shared<CompareRepository>(sl.get<DioClient>()); });
    registerService<CompareService, CompareServiceInterface, CompareRepositoryInterface>();
    sl.registerFactory<CompareController>(
        [] { return std::make_shared<CompareController>(sl.get<CompareServiceInterface>(), sl.get<MessageSink>()); });
    registerCompareRoutes(wiring.routes);
    // Runs at sign-out and empties the run's list, so that the next person doesn't see it. If the
    // run has no controller, there is no list to forget.
    wiring.signOut << [] {
        if (CompareController *compare = runController<CompareController>())
            compare->forget();
    };
}

} // namespace

FeatureModule compareModule() { return {QStringLiteral("compare"), &wire, &compareScenes}; }
