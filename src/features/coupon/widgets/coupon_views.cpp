/*
 * Makes the coupon apply row, handed out as a plain QWidget.
 */
#include "features/coupon/coupon_routes.h"

#include "features/coupon/widgets/coupon_apply_widget.h"

namespace CouponViews {

QWidget *applyRow(QWidget *parent) { return new CouponApplyWidget(parent); }

} // namespace CouponViews
