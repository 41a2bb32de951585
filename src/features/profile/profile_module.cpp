#include "feature_module.h"

#include "app_context.h"
#include "data/datasource/remote/dio/dio_client.h"
#include "features/profile/controllers/profile_controller.h"
#include "features/profile/domain/repositories/profile_repository.h"
#include "features/profile/domain/services/profile_service.h"
#include "features/profile/profile_routes.h"

#include <stdexcept>

QList<Scene> profileScenes();

namespace {

void wire(ModuleWiring &wiring)
{
    registerRepository<ProfileRepository, ProfileRepositoryInterface>(
        [] { return std::make_shared<ProfileRepository>(sl.get<DioClient>()); });
    registerService<ProfileService, ProfileServiceInterface, ProfileRepositoryInterface>();
    sl.registerFactory<ProfileController>([] {
        return std::make_shared<ProfileController>(sl.get<ProfileServiceInterface>(), sl.get<MessageSink>(),
                                                   sl.get<RouteNavigator>());
    });
    // The customer's profile the features read is the one the run's profile controller fills.
    sl.registerFactory<CustomerProfile>([] {
        RootContext *context = navigatorKey.currentContext();
        if (!context)
            throw std::logic_error("the customer's profile is read in the run's state scope");
        return context->read<ProfileController>()->sharedProfile();
    });
    registerProfileRoutes(wiring.routes);
    // The next person at the computer must not see this one's record, nor act on it.
    wiring.signOut << [] {
        if (ProfileController *profile = runController<ProfileController>())
            profile->forgetCustomer();
    };
}

} // namespace

FeatureModule profileModule() { return {QStringLiteral("profile"), &wire, &profileScenes}; }
