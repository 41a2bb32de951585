#pragma once
#include "data/datasource/remote/dio/http_response.h"
#include "interface/repo_interface.h"

#include <optional>

// The customer's orders on the shop, and the order-again page kept for a cache-first
// start. No request carries the guest id.
class OrderRepositoryInterface : public RepositoryInterface<int>
{
public:
    // A page of ten orders of a status ("ongoing", "delivered", "canceled"); pages count
    // from 1.
    virtual QCoro::Task<ApiResponse> getOrderList(int offset, QString status) = 0;
    virtual QCoro::Task<ApiResponse> cancelOrder(qint64 orderId) = 0;
    // One order's record as its tracking shows it.
    virtual QCoro::Task<ApiResponse> getTrackingInfo(QString orderId) = 0;

    virtual QCoro::Task<std::optional<JsonDocument>> getCachedResponse(QString endPoint) = 0;
    virtual QCoro::Task<bool> cacheResponse(QString endPoint, HttpResponse response) = 0;
    virtual QCoro::Task<bool> removeCachedResponse(QString endPoint) = 0;
};
