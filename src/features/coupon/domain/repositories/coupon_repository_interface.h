#pragma once
#include "interface/repo_interface.h"

namespace CouponEndpoints {
inline const QString apply = QStringLiteral("/api/v1/coupon/apply");
inline const QString list = QStringLiteral("/api/v1/coupon/list");
inline const QString applicableList = QStringLiteral("/api/v1/coupon/applicable-list");
inline const QString sellerWise = QStringLiteral("/api/v1/coupons/");
} // namespace CouponEndpoints

// The coupon calls; none of them names a guest.
class CouponRepositoryInterface : public RepositoryInterface<Json>
{
public:
    // The discount of a code, sent exactly as typed (one encoded value).
    QCoro::Task<ApiResponse> get(QString code) override = 0;
    // The customer's coupons, 100 a page.
    QCoro::Task<ApiResponse> getList(std::optional<int> offset = std::nullopt) override = 0;
    // The coupons the customer's checked lines can take.
    virtual QCoro::Task<ApiResponse> getAvailableCouponList() = 0;
    // One shop's coupons, 100 a page.
    virtual QCoro::Task<ApiResponse> getSellerCouponList(qint64 sellerId, int offset) = 0;
};
