/*
 * Plugs the review feature into the application. reviewModule hands out wire, which registers the
 * picker, repository, service and controller in sl, adds the review route and installs the product
 * page's hook. The hook's functions look the ReviewController up when they are called, so they can
 * be installed before one exists and fall back to doing nothing, zero or null.
 */
#include "feature_module.h"

#include "app_context.h"
#include "data/datasource/remote/dio/dio_client.h"
#include "core/session/session.h"
#include "features/product_details/controllers/product_details_controller.h"
#include "features/product_details/screens/product_details_screen.h"
#include "features/review/controllers/review_controller.h"
#include "features/review/domain/repositories/review_repository.h"
#include "features/review/domain/services/review_service.h"
#include "features/review/review_routes.h"
#include "features/review/widgets/file_dialog_image_picker.h"
#include "features/review/widgets/review_section.h"
#include "helper/fire_and_forget.h"

#include <QPointer>

// Defined in review_scenes.cpp outside its anonymous namespace, so that reviewModule can take its
// address.
QList<Scene> reviewScenes();

namespace {

// The login token a review upload carries, read when it is sent.
QString runUserToken()
{
    const Session *auth = runController<Session>();
    return auth ? auth->userToken() : QString();
}

// The product page's reviews: its loads, its reviews tab and its counters.
ProductDetailsScreen::ReviewsHook productPageReviews()
{
    ProductDetailsScreen::ReviewsHook hook;
    hook.load = [](qint64 productId, bool forgetPrevious) {
        ReviewController *reviews = runController<ReviewController>();
        if (!reviews)
            return;
        // Must come before the load: removePrevReview also starts a new generation of list loads,
        // so calling it afterwards would discard the answer just asked for.
        if (forgetPrevious)
            reviews->removePrevReview();
        fireAndForget(reviews->getReviewList(productId), "Product reviews");
    };
    hook.section = [](ProductDetailsController *details) -> QWidget * {
        // The average is computed later, when the details controller may be gone; the QPointer
        // then reads null and the average is 0.0.
        QPointer<ProductDetailsController> held(details);
        ReviewedProduct product;
        product.notifier = details;
        product.average = [held] {
            return held && held->productDetailsModel ? ReviewSection::averageOf(held->productDetailsModel->average_review)
                                                     : 0.0;
        };
        return new ReviewSection(std::move(product));
    };
    // Zero stands both for a list not loaded yet and for a product without reviews.
    hook.loadedCount = []() -> qint64 {
        const ReviewController *reviews = runController<ReviewController>();
        return reviews && reviews->reviewList ? qint64(reviews->reviewList->size()) : 0;
    };
    hook.notifier = []() -> ChangeNotifier * { return runController<ReviewController>(); };
    return hook;
}

void wire(ModuleWiring &wiring)
{
    sl.registerLazySingleton<ImagePicker>([] { return std::make_shared<FileDialogImagePicker>(); });
    registerRepository<ReviewRepository, ReviewRepositoryInterface>(
        [] { return std::make_shared<ReviewRepository>(sl.get<DioClient>(), runUserToken); }, ByClass::no);
    registerService<ReviewService, ReviewServiceInterface, ReviewRepositoryInterface>();
    // The lambda takes its three dependencies from sl when it runs, so they need to be registered
    // by then, not by this line.
    sl.registerFactory<ReviewController>([] {
        return std::make_shared<ReviewController>(sl.get<ReviewServiceInterface>(), sl.get<MessageSink>(),
                                                  sl.get<ImagePicker>());
    });
    registerReviewRoutes(wiring.routes);
    // Assigns through the returned reference, replacing whatever hook the product page held.
    ProductDetailsScreen::reviewsHook() = productPageReviews();
}

} // namespace

FeatureModule reviewModule() { return {QStringLiteral("review"), &wire, &reviewScenes}; }
