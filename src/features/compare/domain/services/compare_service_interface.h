/*
 * The calls through which the controller reaches the shop's compare list and attributes. Each
 * gives a task ending in an ApiResponse, which the caller has to check for success.
 */
#pragma once
#include "data/model/api_response.h"

#include <QCoro/QCoroTask>

class CompareServiceInterface
{
public:
    virtual ~CompareServiceInterface() = default;
    virtual QCoro::Task<ApiResponse> getCompareProductList() = 0;
    virtual QCoro::Task<ApiResponse> addCompareProductList(qint64 productId) = 0;
    virtual QCoro::Task<ApiResponse> removeAllCompareProductList() = 0;
    virtual QCoro::Task<ApiResponse> replaceCompareProductList(qint64 compareId, qint64 productId) = 0;
    virtual QCoro::Task<ApiResponse> getAttributeList() = 0;
};
