/*
 * Turns each coupon call into one GET through the shared client and wraps the outcome in an
 * ApiResponse. Each method is a coroutine that builds its request, suspends until the client
 * answers, then hands the result over by move.
 */
#include "features/coupon/domain/repositories/coupon_repository.h"

#include "data/datasource/remote/dio/dio_client.h"

CouponRepository::CouponRepository(std::shared_ptr<DioClient> dioClient) : m_dio(std::move(dioClient)) {}

// The code comes by value, so the coroutine still owns its text after it has suspended.
QCoro::Task<ApiResponse> CouponRepository::get(QString code)
{
    // "A&B #1" is one code: encoded, it cannot add a parameter or end the query.
    const QueryParams query{{QStringLiteral("code"), code}};
    DioResult result = co_await m_dio->get(CouponEndpoints::apply, query);
    co_return ApiResponse::fromResult(std::move(result));
}

QCoro::Task<ApiResponse> CouponRepository::getList(std::optional<int> offset)
{
    // No offset counts as 1, so the query ends in "?limit=100&offset=1".
    const QString path =
        CouponEndpoints::list + QStringLiteral("?limit=100&offset=") + QString::number(offset.value_or(1));
    DioResult result = co_await m_dio->get(path);
    co_return ApiResponse::fromResult(std::move(result));
}

QCoro::Task<ApiResponse> CouponRepository::getAvailableCouponList()
{
    DioResult result = co_await m_dio->get(CouponEndpoints::applicableList);
    co_return ApiResponse::fromResult(std::move(result));
}

QCoro::Task<ApiResponse> CouponRepository::getSellerCouponList(qint64 sellerId, int offset)
{
    // The endpoint constant ends in a slash, so the id follows it directly: seller 7 gives
    // "/api/v1/coupons/7/seller-wise-coupons".
    const QString path = CouponEndpoints::sellerWise + QString::number(sellerId)
                         + QStringLiteral("/seller-wise-coupons?limit=100&offset=") + QString::number(offset);
    DioResult result = co_await m_dio->get(path);
    co_return ApiResponse::fromResult(std::move(result));
}
