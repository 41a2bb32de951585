/*
 * Sets what the checkout controller can ask of its service: four ways to place an order and the
 * list of offline methods, each answering asynchronously with an ApiResponse.
 */
#pragma once
#include "data/model/api_response.h"
#include "features/checkout/domain/models/order_values.h"

#include <QCoro/QCoroTask>

class CheckoutServiceInterface
{
public:
    virtual ~CheckoutServiceInterface() = default;
    /* Arguments come by value so that a coroutine implementation owns them across its suspensions. */
    virtual QCoro::Task<ApiResponse> cashOnDeliveryPlaceOrder(OrderValues order) = 0;
    virtual QCoro::Task<ApiResponse> walletPaymentPlaceOrder(OrderValues order) = 0;
    virtual QCoro::Task<ApiResponse> offlinePaymentPlaceOrder(OrderValues order, OfflineAnswers answers) = 0;
    virtual QCoro::Task<ApiResponse> digitalPaymentPlaceOrder(OrderValues order, QString customerId,
                                                              QString paymentMethod) = 0;
    virtual QCoro::Task<ApiResponse> offlinePaymentList() = 0;
};
