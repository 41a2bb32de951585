/*
 * Abstract order operations that answer asynchronously with an ApiResponse, so callers need not
 * know the implementation; downloads take an order line's id, the others an order's id.
 */
#pragma once
#include "data/model/api_response.h"

#include <QCoro/QCoroTask>

class OrderDetailsServiceInterface
{
public:
    virtual ~OrderDetailsServiceInterface() = default;
    virtual QCoro::Task<ApiResponse> getOrderDetails(QString orderId) = 0;
    virtual QCoro::Task<ApiResponse> trackOrder(QString orderId, QString phone) = 0;
    virtual QCoro::Task<ApiResponse> getOrderFromOrderId(QString orderId) = 0;
    virtual QCoro::Task<ApiResponse> getOrderInvoice(QString orderId) = 0;
    virtual QCoro::Task<ApiResponse> downloadDigitalProduct(qint64 orderLineId) = 0;
};
