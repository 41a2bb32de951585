/*
 * Gives other features their view of the run's reviews without exposing the controller's type.
 * Each call looks the ReviewController up again and keeps no pointer; when there is none, it
 * answers with a plain fallback.
 */
#include "features/review/review_routes.h"

#include "app_context.h"
#include "features/review/controllers/review_controller.h"

namespace {

ReviewController *reviews() { return runController<ReviewController>(); }

// A coroutine, so that the case without a controller still hands the caller a task to await.
QCoro::Task<bool> notLoaded() { co_return false; }

} // namespace

namespace ReviewFeature {

ChangeNotifier *run() { return reviews(); }

bool isLoading()
{
    const ReviewController *held = reviews();
    return held && held->isLoading;
}

const std::optional<ReviewModel> &orderWiseReview()
{
    // Static because a reference is returned: a local empty optional would be gone before the
    // caller read it.
    static const std::optional<ReviewModel> none;
    const ReviewController *held = reviews();
    return held ? held->orderWiseReview : none;
}

bool holdsOrderWiseReviewOf(const QString &productId, const QString &orderId)
{
    const ReviewController *held = reviews();
    return held && held->holdsOrderWiseReviewOf(productId, orderId);
}

QCoro::Task<bool> loadOrderWiseReview(QString productId, QString orderId, bool showLoading)
{
    ReviewController *held = reviews();
    return held ? held->getOrderWiseReview(std::move(productId), std::move(orderId), showLoading) : notLoaded();
}

void removeData()
{
    if (ReviewController *held = reviews())
        held->removeData();
}

} // namespace ReviewFeature
