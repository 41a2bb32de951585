/*
 * Plugs notifications into the program: wire registers the repository, the service over it and the
 * controller's factory, then the routes, the step run at sign-out and the reload for a language
 * change. The module entry at the end hands out wire and the scenes by address.
 */
#include "feature_module.h"

#include "app_context.h"
#include "data/datasource/remote/dio/dio_client.h"
#include "features/dashboard/domain/services/dashboard_startup.h"
#include "features/notification/controllers/notification_controller.h"
#include "features/notification/domain/repositories/notification_repository.h"
#include "features/notification/domain/services/notification_service.h"
#include "features/notification/notification_routes.h"

// Declared here by hand because its address is needed below; the definition stands with the
// scenes.
QList<Scene> notificationScenes();

namespace {

QCoro::Task<void> heldNotifications()
{
    NotificationController *notifications = runController<NotificationController>();
    // A language change renews a page already held but starts no first load: without a controller
    // or a page the task ends at once.
    if (notifications && notifications->notificationItemModel)
        co_await notifications->getNotificationList();
}

void wire(ModuleWiring &wiring)
{
    registerRepository<NotificationRepository, NotificationRepositoryInterface>(
        [] { return std::make_shared<NotificationRepository>(sl.get<DioClient>()); });
    registerService<NotificationService, NotificationServiceInterface, NotificationRepositoryInterface>();
    sl.registerFactory<NotificationController>([] {
        return std::make_shared<NotificationController>(sl.get<NotificationServiceInterface>(), sl.get<MessageSink>());
    });
    registerNotificationRoutes(wiring.routes);
    // The page and its badge were the person's who left.
    wiring.signOut << [] {
        if (NotificationController *notifications = runController<NotificationController>())
            notifications->forget();
    };
    StartupLoaders::languageReload(LanguageReload::notifications) = [] { return heldNotifications(); };
}

} // namespace

FeatureModule notificationModule() { return {QStringLiteral("notification"), &wire, &notificationScenes}; }
