/*
 * Plugs the loyalty point feature into the app: it registers the repository, service and
 * controller, the routes, the More menu's loader and the sign-out hook. The controller is built
 * from the service, which is built from the repository. The hooks look the controller up each time
 * they run, so they hold no pointer to it.
 */
#include "feature_module.h"

#include "app_context.h"
#include "data/datasource/remote/dio/dio_client.h"
#include "features/loyalty_point/controllers/loyalty_point_controller.h"
#include "features/loyalty_point/domain/repositories/loyalty_point_repository.h"
#include "features/loyalty_point/domain/services/loyalty_point_service.h"
#include "features/loyalty_point/loyalty_point_routes.h"
#include "features/more/widgets/more_menu_items.h"
#include "features/profile/controllers/profile_controller.h"
#include "helper/fire_and_forget.h"

QList<Scene> loyaltyPointScenes();

namespace {

// Given to the controller as a plain callback, so the controller needs no knowledge of the
// profile's. Without a profile controller it does nothing.
void reloadProfile()
{
    if (ProfileController *profile = runController<ProfileController>())
        fireAndForget(profile->getUserInfo(), "Profile after a conversion");
}

void wire(ModuleWiring &wiring)
{
    registerRepository<LoyaltyPointRepository, LoyaltyPointRepositoryInterface>(
        [] { return std::make_shared<LoyaltyPointRepository>(sl.get<DioClient>()); });
    registerService<LoyaltyPointService, LoyaltyPointServiceInterface, LoyaltyPointRepositoryInterface>();
    sl.registerFactory<LoyaltyPointController>([] {
        // The environment carries the navigator for closing the converter and the callback for
        // reloading the profile.
        return std::make_shared<LoyaltyPointController>(sl.get<LoyaltyPointServiceInterface>(), sl.get<MessageSink>(),
                                                        LoyaltyPointEnvironment{sl.get<RouteNavigator>(), &reloadProfile});
    });
    registerLoyaltyPointRoutes(wiring.routes);
    // The More menu's start: the point history.
    MoreMenu::laterData().loadLoyaltyPoints = [] {
        if (LoyaltyPointController *loyalty = runController<LoyaltyPointController>())
            fireAndForget(loyalty->getLoyaltyPointList(), "Point history for the menu");
    };
    // The history is the customer's who leaves.
    wiring.signOut << [] {
        // Without a controller there is no history to forget.
        if (LoyaltyPointController *loyalty = runController<LoyaltyPointController>())
            loyalty->forgetSignedOutPersonsData();
    };
}

} // namespace

FeatureModule loyaltyPointModule() { return {QStringLiteral("loyaltyPoint"), &wire, &loyaltyPointScenes}; }
