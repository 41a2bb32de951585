#pragma once
#include <QString>

class RouteTable;

namespace CouponRoutes {
// Every coupon the backend lists for the customer (the More menu's "coupons").
inline const QString couponList = QStringLiteral("CouponList");
} // namespace CouponRoutes

void registerCouponRoutes(RouteTable &table);
