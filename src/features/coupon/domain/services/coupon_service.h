/*
 * Passes the coupon calls of the layer above straight on to the repository, fixing the offset of
 * the two paged lists so that callers never deal with paging. It adds no caching or error
 * handling: the repository's response comes back as it is.
 */
#pragma once
#include "features/coupon/domain/repositories/coupon_repository_interface.h"
#include "features/coupon/domain/services/coupon_service_interface.h"

#include <memory>

// Lists are always their first page (of at most 100 coupons).
class CouponService final : public CouponServiceInterface
{
public:
    explicit CouponService(std::shared_ptr<CouponRepositoryInterface> repo) : m_repo(std::move(repo)) {}

    QCoro::Task<ApiResponse> get(QString code) override { return m_repo->get(std::move(code)); }
    // 1 is also what the repository sends when it gets no offset.
    QCoro::Task<ApiResponse> getList() override { return m_repo->getList(1); }
    QCoro::Task<ApiResponse> getAvailableCouponList() override { return m_repo->getAvailableCouponList(); }
    QCoro::Task<ApiResponse> getSellerCouponList(qint64 sellerId) override
    {
        return m_repo->getSellerCouponList(sellerId, 1);
    }

private:
    std::shared_ptr<CouponRepositoryInterface> m_repo;
};
