#include "feature_module.h"

#include "data/datasource/remote/dio/dio_client.h"
#include "features/notification/controllers/notification_controller.h"
#include "features/notification/domain/repositories/notification_repository.h"
#include "features/notification/domain/services/notification_service.h"

namespace {

void wire(ModuleWiring &)
{
    sl.registerLazySingleton<NotificationRepository, NotificationRepositoryInterface>(
        [] { return std::make_shared<NotificationRepository>(sl.get<DioClient>()); });
    registerService<NotificationService, NotificationServiceInterface, NotificationRepositoryInterface>();
    sl.registerFactory<NotificationController>([] {
        return std::make_shared<NotificationController>(sl.get<NotificationServiceInterface>(), sl.get<MessageSink>());
    });
}

} // namespace

FeatureModule notificationModule() { return {QStringLiteral("notification"), &wire}; }
