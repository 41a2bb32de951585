/*
 * Connects the feature to the program: wire registers the repository, service, controller and
 * routes, and onboardingModule returns the descriptor that carries wire and the scenes as function
 * pointers.
 */
#include "feature_module.h"

#include "features/onboarding/controllers/onboarding_controller.h"
#include "features/onboarding/domain/repositories/onboarding_repository.h"
#include "features/onboarding/domain/services/onboarding_service.h"
#include "features/onboarding/onboarding_routes.h"

QList<Scene> onBoardingScenes();

namespace {

void wire(ModuleWiring &wiring)
{
    registerRepository<OnBoardingRepository, OnBoardingRepositoryInterface>(
        [] { return std::make_shared<OnBoardingRepository>(); });
    registerService<OnBoardingService, OnBoardingServiceInterface, OnBoardingRepositoryInterface>();
    // The service and the message sink are looked up when a controller is made, not here, so they
    // need to be registered only by then.
    sl.registerFactory<OnBoardingController>([] {
        return std::make_shared<OnBoardingController>(sl.get<OnBoardingServiceInterface>(), sl.get<MessageSink>());
    });
    registerOnBoardingRoutes(wiring.routes);
}

} // namespace

FeatureModule onboardingModule() { return {QStringLiteral("onboarding"), &wire, &onBoardingScenes}; }
