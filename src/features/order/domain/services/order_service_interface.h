/*
 * Lets the controller and the module work with orders without knowing the repository behind them;
 * every call is asynchronous, and the cache calls answer with an optional or a bool instead of an
 * ApiResponse.
 */
#pragma once
#include "data/datasource/remote/dio/http_response.h"
#include "data/model/api_response.h"

#include <QCoro/QCoroTask>
#include <optional>

class OrderServiceInterface
{
public:
    virtual ~OrderServiceInterface() = default;
    virtual QCoro::Task<ApiResponse> getOrderList(int offset, QString status) = 0;
    virtual QCoro::Task<ApiResponse> cancelOrder(qint64 orderId) = 0;
    virtual QCoro::Task<ApiResponse> getTrackingInfo(QString orderId) = 0;
    virtual QCoro::Task<std::optional<JsonDocument>> getCachedResponse(QString endPoint) = 0;
    virtual QCoro::Task<bool> cacheResponse(QString endPoint, HttpResponse response) = 0;
    virtual QCoro::Task<bool> removeCachedResponse(QString endPoint) = 0;
};
