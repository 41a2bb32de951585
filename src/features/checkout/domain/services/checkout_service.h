/*
 * Sits between the checkout controller and the repository, so that the controller depends on the
 * service interface alone. It keeps no state besides the repository, and adds no checks or error
 * handling: answers and failures reach the caller as the repository gives them.
 */
#pragma once
#include "features/checkout/domain/repositories/checkout_repository_interface.h"
#include "features/checkout/domain/services/checkout_service_interface.h"

#include <memory>

// Hands every call to the repository unchanged.
class CheckoutService final : public CheckoutServiceInterface
{
public:
    explicit CheckoutService(std::shared_ptr<CheckoutRepositoryInterface> repo) : m_repo(std::move(repo)) {}

    QCoro::Task<ApiResponse> cashOnDeliveryPlaceOrder(OrderValues order) override
    {
        // The repository's task is returned, not awaited, so no second coroutine is made; moving
        // the order spares a copy of its texts.
        return m_repo->cashOnDeliveryPlaceOrder(std::move(order));
    }
    QCoro::Task<ApiResponse> walletPaymentPlaceOrder(OrderValues order) override
    {
        return m_repo->walletPaymentPlaceOrder(std::move(order));
    }
    QCoro::Task<ApiResponse> offlinePaymentPlaceOrder(OrderValues order, OfflineAnswers answers) override
    {
        return m_repo->offlinePaymentPlaceOrder(std::move(order), std::move(answers));
    }
    QCoro::Task<ApiResponse> digitalPaymentPlaceOrder(OrderValues order, QString customerId,
                                                      QString paymentMethod) override
    {
        return m_repo->digitalPaymentPlaceOrder(std::move(order), std::move(customerId), std::move(paymentMethod));
    }
    QCoro::Task<ApiResponse> offlinePaymentList() override { return m_repo->offlinePaymentList(); }

private:
    // Shared with whoever else holds it; has to be non-null, as each call uses it directly.
    std::shared_ptr<CheckoutRepositoryInterface> m_repo;
};
