#pragma once
#include "data/model/api_response.h"

#include <QCoro/QCoroTask>

class CouponServiceInterface
{
public:
    virtual ~CouponServiceInterface() = default;
    virtual QCoro::Task<ApiResponse> getSellerCouponList(qint64 sellerId) = 0;
};
