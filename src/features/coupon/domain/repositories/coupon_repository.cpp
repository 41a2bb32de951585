#include "features/coupon/domain/repositories/coupon_repository.h"

#include "data/datasource/remote/dio/dio_client.h"

CouponRepository::CouponRepository(std::shared_ptr<DioClient> dioClient) : m_dio(std::move(dioClient)) {}

QCoro::Task<ApiResponse> CouponRepository::getSellerCouponList(qint64 sellerId, int offset)
{
    const QString path = CouponEndpoints::sellerWise + QString::number(sellerId)
                         + QStringLiteral("/seller-wise-coupons?limit=100&offset=") + QString::number(offset);
    DioResult result = co_await m_dio->get(path);
    co_return ApiResponse::fromResult(std::move(result));
}
