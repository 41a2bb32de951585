/*
 * Lets callers ask for coupons and discounts without knowing the repository or its paging, so
 * neither list call takes an offset.
 */
#pragma once
#include "data/model/api_response.h"

#include <QCoro/QCoroTask>

class CouponServiceInterface
{
public:
    virtual ~CouponServiceInterface() = default;
    virtual QCoro::Task<ApiResponse> get(QString code) = 0;
    virtual QCoro::Task<ApiResponse> getList() = 0;
    virtual QCoro::Task<ApiResponse> getAvailableCouponList() = 0;
    virtual QCoro::Task<ApiResponse> getSellerCouponList(qint64 sellerId) = 0;
};
