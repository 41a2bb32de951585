/*
 * Declares the instalment calls a service offers, each giving a task that yields an ApiResponse,
 * so that callers depend on neither the repository nor the HTTP client.
 */
#pragma once
#include "data/model/api_response.h"

#include <QCoro/QCoroTask>

class InstallmentServiceInterface
{
public:
    virtual ~InstallmentServiceInterface() = default;
    virtual QCoro::Task<ApiResponse> preview(QString couponCode) = 0;
    virtual QCoro::Task<ApiResponse> checkout(QString addressId, QString billingAddressId, QString couponCode,
                                              QString orderNote) = 0;
    virtual QCoro::Task<ApiResponse> agreements() = 0;
    virtual QCoro::Task<ApiResponse> agreement(qint64 id) = 0;
};
