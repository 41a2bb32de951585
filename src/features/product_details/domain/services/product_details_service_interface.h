/*
 * The calls through which the product page's controller gets its data, each a task that ends in an
 * ApiResponse.
 */
#pragma once
#include "data/model/api_response.h"

#include <QCoro/QCoroTask>

class ProductDetailsServiceInterface
{
public:
    virtual ~ProductDetailsServiceInterface() = default;
    virtual QCoro::Task<ApiResponse> get(QString slug) = 0;
    virtual QCoro::Task<ApiResponse> getCount(QString productId) = 0;
    virtual QCoro::Task<ApiResponse> getSharableLink(QString slug) = 0;
};
