/*
 * Answers other features' questions about refunds through the run's RefundController, looked up
 * afresh on each call. Without one, the flags read false, nothing is connected and no quote is
 * loaded.
 */
#include "features/refund/refund_routes.h"

#include "app_context.h"
#include "features/refund/controllers/refund_controller.h"

#include <QPointer>

namespace RefundFeature {

ChangeNotifier *run() { return runController<RefundController>(); }

bool isQuoteLoading()
{
    const RefundController *refunds = runController<RefundController>();
    return refunds && refunds->isRefundInfoLoading();
}

bool isLoading()
{
    const RefundController *refunds = runController<RefundController>();
    return refunds && refunds->isLoading();
}

void onQuoteLoadingChanged(QObject *receiver, std::function<void()> onChange)
{
    // Each call adds one more connection. Passing receiver as the context ends it when receiver is
    // destroyed; the signal's bool is dropped.
    if (RefundController *refunds = runController<RefundController>())
        QObject::connect(refunds, &RefundController::refundInfoLoadingChanged, receiver,
                         [onChange = std::move(onChange)](bool) { onChange(); });
}

QCoro::Task<bool> loadQuote(qint64 orderLineId)
{
    QPointer<RefundController> refunds(runController<RefundController>());
    if (!refunds)
        co_return false;
    const ApiResponse response = co_await refunds->getRefundReqInfo(orderLineId);
    co_return response.isOk();
}

} // namespace RefundFeature
