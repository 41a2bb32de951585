/*
 * Lets the controller load and convert points without depending on the repository behind it.
 */
#pragma once
#include "data/model/api_response.h"

#include <QCoro/QCoroTask>

class LoyaltyPointServiceInterface
{
public:
    virtual ~LoyaltyPointServiceInterface() = default;
    virtual QCoro::Task<ApiResponse> getList(int offset) = 0;
    virtual QCoro::Task<ApiResponse> convertPointToCurrency(qint64 point) = 0;
};
