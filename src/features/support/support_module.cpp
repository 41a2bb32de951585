/*
 * Gives the app its support feature as one module: a name, the wiring function and the list of
 * scenes. The wiring runs from the bottom up, a repository, a service over its interface and a
 * controller over the service's interface, then adds the routes and a sign-out step.
 */
#include "feature_module.h"

#include "app_context.h"
#include "data/datasource/remote/dio/dio_client.h"
#include "core/session/session.h"
#include "interface/image_picker.h"
#include "features/support/controllers/support_ticket_controller.h"
#include "features/support/domain/repositories/support_ticket_repository.h"
#include "features/support/domain/services/support_ticket_service.h"
#include "features/support/support_routes.h"

QList<Scene> supportScenes();

namespace {

// The login token an upload carries, read when it is sent.
QString runUserToken()
{
    const Session *auth = runController<Session>();
    return auth ? auth->userToken() : QString();
}

void wire(ModuleWiring &wiring)
{
    // The function is passed, not its result, so a token that changes after this registration is
    // still picked up.
    registerRepository<SupportTicketRepository, SupportTicketRepositoryInterface>(
        [] { return std::make_shared<SupportTicketRepository>(sl.get<DioClient>(), runUserToken); });
    registerService<SupportTicketService, SupportTicketServiceInterface, SupportTicketRepositoryInterface>();
    sl.registerFactory<SupportTicketController>([] {
        return std::make_shared<SupportTicketController>(sl.get<SupportTicketServiceInterface>(), sl.get<MessageSink>(),
                                                         sl.get<RouteNavigator>(), sl.get<ImagePicker>());
    });
    registerSupportRoutes(wiring.routes);
    wiring.signOut << [] {
        // With no controller to be had there is nothing to forget, so the step passes quietly.
        if (SupportTicketController *support = runController<SupportTicketController>())
            support->forgetSignedOutPersonsData();
    };
}

} // namespace

FeatureModule supportModule() { return {QStringLiteral("support"), &wire, &supportScenes}; }
