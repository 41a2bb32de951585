#pragma once
#include "interface/repo_interface.h"

namespace CouponEndpoints {
inline const QString sellerWise = QStringLiteral("/api/v1/coupons/");
} // namespace CouponEndpoints

// The coupon calls; none of them names a guest.
class CouponRepositoryInterface : public RepositoryInterface<Json>
{
public:
    // One shop's coupons, 100 a page.
    virtual QCoro::Task<ApiResponse> getSellerCouponList(qint64 sellerId, int offset) = 0;
};
