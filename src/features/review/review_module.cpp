#include "feature_module.h"

#include "app_context.h"
#include "data/datasource/remote/dio/dio_client.h"
#include "core/session/session.h"
#include "features/review/controllers/review_controller.h"
#include "features/review/domain/repositories/review_repository.h"
#include "features/review/domain/services/review_service.h"
#include "features/review/review_routes.h"
#include "features/review/widgets/file_dialog_image_picker.h"

QList<Scene> reviewScenes();

namespace {

// The login token a review upload carries, read when it is sent.
QString runUserToken()
{
    const Session *auth = runController<Session>();
    return auth ? auth->userToken() : QString();
}

void wire(ModuleWiring &wiring)
{
    sl.registerLazySingleton<ImagePicker>([] { return std::make_shared<FileDialogImagePicker>(); });
    sl.registerLazySingleton<ReviewRepository, ReviewRepositoryInterface>(
        [] { return std::make_shared<ReviewRepository>(sl.get<DioClient>(), runUserToken); });
    registerService<ReviewService, ReviewServiceInterface, ReviewRepositoryInterface>();
    sl.registerFactory<ReviewController>([] {
        return std::make_shared<ReviewController>(sl.get<ReviewServiceInterface>(), sl.get<MessageSink>(),
                                                  sl.get<ImagePicker>());
    });
    registerReviewRoutes(wiring.routes);
}

} // namespace

FeatureModule reviewModule() { return {QStringLiteral("review"), &wire, &reviewScenes}; }
