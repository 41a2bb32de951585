/*
 * Describes the contact feature to the application as a name, a wiring function and its scenes.
 * Wiring registers the chain from repository through service to controller, then the routes.
 */
#include "feature_module.h"

#include "data/datasource/remote/dio/dio_client.h"
#include "features/contact_us/contact_us_routes.h"
#include "features/contact_us/controllers/contact_us_controller.h"
#include "features/contact_us/domain/repository/contact_us_repository.h"
#include "features/contact_us/domain/services/contact_us_service.h"

QList<Scene> contactUsScenes();

namespace {

void wire(ModuleWiring &wiring)
{
    registerRepository<ContactUsRepository, ContactUsRepositoryInterface>(
        [] { return std::make_shared<ContactUsRepository>(sl.get<DioClient>()); });
    registerService<ContactUsService, ContactUsServiceInterface, ContactUsRepositoryInterface>();
    // Both dependencies are fetched inside the factory, so they are resolved when a controller is
    // made, not during wiring.
    sl.registerFactory<ContactUsController>([] {
        return std::make_shared<ContactUsController>(sl.get<ContactUsServiceInterface>(), sl.get<MessageSink>());
    });
    registerContactUsRoutes(wiring.routes);
}

} // namespace

FeatureModule contactUsModule() { return {QStringLiteral("contactUs"), &wire, &contactUsScenes}; }
