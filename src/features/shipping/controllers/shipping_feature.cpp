/*
 * Lets other features read and load shipping through a plain ChangeNotifier, without including the
 * controller's header. Each function casts the object back to ShippingController and forwards to
 * it; a null pointer or another kind of object fails the cast and gets an empty result.
 */
#include "features/shipping/shipping_routes.h"

#include "app_context.h"
#include "features/shipping/controllers/shipping_controller.h"

namespace {

// A task that finishes at once, so callers can await a load without checking whether there was a
// controller.
QCoro::Task<void> nothing() { co_return; }

} // namespace

namespace ShippingFeature {

ChangeNotifier *run() { return runController<ShippingController>(); }

const std::vector<ChosenShippingMethodModel> &chosenMethods(const ChangeNotifier *shipping)
{
    // Static because the function returns a reference, which must outlive the call. For a real
    // controller the reference is to its live list, so it shows later changes.
    static const std::vector<ChosenShippingMethodModel> none;
    const auto *held = qobject_cast<const ShippingController *>(shipping);
    return held ? held->chosenShippingList : none;
}

const std::optional<std::vector<ShippingModel>> &offeredMethods(const ChangeNotifier *shipping)
{
    static const std::optional<std::vector<ShippingModel>> none;
    const auto *held = qobject_cast<const ShippingController *>(shipping);
    return held ? held->shippingList : none;
}

QCoro::Task<void> loadChosen(ChangeNotifier *shipping)
{
    auto *held = qobject_cast<ShippingController *>(shipping);
    return held ? held->getChosenShippingMethod() : nothing();
}

QCoro::Task<void> loadSellerWise(ChangeNotifier *shipping, std::vector<std::vector<CartModel>> groups)
{
    auto *held = qobject_cast<ShippingController *>(shipping);
    return held ? held->getShippingMethod(std::move(groups)) : nothing();
}

QCoro::Task<void> loadInHouse(ChangeNotifier *shipping)
{
    auto *held = qobject_cast<ShippingController *>(shipping);
    return held ? held->getAdminShippingMethodList() : nothing();
}

QString allCartGroup() { return ShippingController::allCartGroup; }

} // namespace ShippingFeature
