/*
 * Carries out the coupon calls over the network client, keeping no coupons or paging state between
 * them.
 */
#pragma once
#include "features/coupon/domain/repositories/coupon_repository_interface.h"

#include <memory>

class DioClient;

class CouponRepository final : public CouponRepositoryInterface
{
public:
    explicit CouponRepository(std::shared_ptr<DioClient> dioClient);

    QCoro::Task<ApiResponse> get(QString code) override;
    /* The default is repeated because C++ takes default arguments from the static type of the
       call, not from the override. */
    QCoro::Task<ApiResponse> getList(std::optional<int> offset = std::nullopt) override;
    QCoro::Task<ApiResponse> getAvailableCouponList() override;
    QCoro::Task<ApiResponse> getSellerCouponList(qint64 sellerId, int offset) override;

private:
    std::shared_ptr<DioClient> m_dio;
};
