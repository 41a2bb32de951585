#pragma once
#include "features/checkout/domain/models/order_values.h"
#include "interface/repo_interface.h"

// The placement calls and the offline method list. Every one carries the guest id read
// when it is sent, also for a signed-in customer.
class CheckoutRepositoryInterface : public RepositoryInterface<Json>
{
public:
    virtual QCoro::Task<ApiResponse> cashOnDeliveryPlaceOrder(OrderValues order) = 0;
    virtual QCoro::Task<ApiResponse> walletPaymentPlaceOrder(OrderValues order) = 0;
    virtual QCoro::Task<ApiResponse> offlinePaymentPlaceOrder(OrderValues order, OfflineAnswers answers) = 0;
    virtual QCoro::Task<ApiResponse> digitalPaymentPlaceOrder(OrderValues order, QString customerId,
                                                              QString paymentMethod) = 0;
    virtual QCoro::Task<ApiResponse> offlinePaymentList() = 0;
};
