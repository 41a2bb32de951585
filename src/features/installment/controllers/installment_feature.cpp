/*
 * Looks up the run's controller afresh on each call and hands the call on, keeping nothing itself.
 * When the lookup gives null, run passes the null on, the offer reads as none, clearing does
 * nothing and loading still returns a task that can be awaited.
 */
#include "features/installment/installment_routes.h"

#include "app_context.h"
#include "features/installment/controllers/installment_controller.h"

namespace {

InstallmentController *installments() { return runController<InstallmentController>(); }

// The co_return makes this a coroutine that finishes without doing anything, so both branches of
// loadPreview give a task.
QCoro::Task<void> nothing() { co_return; }

} // namespace

namespace InstallmentFeature {

ChangeNotifier *run() { return installments(); }

std::optional<InstallmentPreview> preview()
{
    const InstallmentController *held = installments();
    return held ? held->installmentPreview : std::nullopt;
}

QCoro::Task<void> loadPreview(QString couponCode)
{
    InstallmentController *held = installments();
    return held ? held->loadPreview(std::move(couponCode)) : nothing();
}

void clearPreview()
{
    if (InstallmentController *held = installments())
        held->clearPreview();
}

} // namespace InstallmentFeature
