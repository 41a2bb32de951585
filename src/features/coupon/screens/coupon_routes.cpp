/*
 * Registers the coupon list's route with a factory that builds a new page whenever it is called.
 */
#include "features/coupon/coupon_routes.h"

#include "common/basewidget/start_routes.h"
#include "features/coupon/screens/coupon_list_screen.h"

void registerCouponRoutes(RouteTable &table)
{
    table.add(CouponRoutes::couponList, [] { return new CouponList; });
}
