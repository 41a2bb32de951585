/*
 * Sets out the asynchronous shipping calls the controller relies on, each giving a whole
 * ApiResponse, so failures arrive as values to check.
 */
#pragma once
#include "features/shipping/domain/repositories/shipping_repository_interface.h"

#include <QCoro/QCoroTask>

class ShippingServiceInterface
{
public:
    virtual ~ShippingServiceInterface() = default;
    virtual QCoro::Task<ApiResponse> getChosenShippingMethod() = 0;
    virtual QCoro::Task<ApiResponse> getShippingMethod(qint64 sellerId, QString type) = 0;
    virtual QCoro::Task<ApiResponse> addShippingMethod(qint64 id, QString cartGroupId) = 0;
};
