/*
 * Lets other features read and steer the run's coupons through plain functions, without knowing
 * the controller. Each call looks the controller up afresh, and no pointer to it is kept here.
 * When the run has none, readers get an empty or zero answer and the other calls do nothing.
 */
#include "features/coupon/coupon_routes.h"

#include "app_context.h"
#include "features/coupon/controllers/coupon_controller.h"

namespace {

CouponController *coupons() { return runController<CouponController>(); }

// A task that does no work, so that a caller can await a load whether or not there is a
// controller.
QCoro::Task<void> nothing() { co_return; }

} // namespace

namespace CouponFeature {

// Null when the run has no coupons, so test it before connecting to it.
ChangeNotifier *run() { return coupons(); }

std::optional<Money> discount()
{
    const CouponController *held = coupons();
    return held ? held->discount : std::nullopt;
}

QString appliedCode()
{
    const CouponController *held = coupons();
    return held && held->hasDiscount() ? held->couponCode : QString();
}

CouponPair pairToSend()
{
    const CouponController *held = coupons();
    // Goes through the same rule as an applied coupon, so the pair for no coupon is defined in one
    // place.
    return held ? held->pairToSend() : CouponPair::of(std::nullopt, QString());
}

void clearDiscount()
{
    if (CouponController *held = coupons())
        held->clearDiscount();
}

QCoro::Task<void> loadCheckoutCoupons()
{
    CouponController *held = coupons();
    return held ? held->getAvailableCouponList() : nothing();
}

void clearSellerCoupons()
{
    if (CouponController *held = coupons())
        held->clearSellerCoupons();
}

QCoro::Task<void> loadSellerCoupons(qint64 sellerId)
{
    CouponController *held = coupons();
    return held ? held->getSellerWiseCouponList(sellerId) : nothing();
}

const std::vector<Coupons> *sellerCoupons()
{
    const CouponController *held = coupons();
    // Points into the controller's own page. A new page, a clear or a sign-out replaces or drops
    // that page, so ask again after any of these and do not hold the pointer across a wait.
    return held && held->couponItemModel && held->couponItemModel->coupons ? &*held->couponItemModel->coupons
                                                                           : nullptr;
}

int currentSellerCoupon()
{
    const CouponController *held = coupons();
    return held ? held->currentIndex : 0;
}

void setCurrentSellerCoupon(int index)
{
    if (CouponController *held = coupons())
        held->setCurrentIndex(index);
}

} // namespace CouponFeature
