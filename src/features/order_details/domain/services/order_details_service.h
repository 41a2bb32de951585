/*
 * Stands between the interface its callers use and the order repository, adding no logic of its
 * own. The methods are not coroutines: each moves its strings on and hands back the repository's
 * task as it is, so results and failures arrive just as the repository gives them.
 */
#pragma once
#include "features/order_details/domain/repositories/order_details_repository_interface.h"
#include "features/order_details/domain/services/order_details_service_interface.h"

#include <memory>

// Forwards every call to the repository unchanged.
class OrderDetailsService final : public OrderDetailsServiceInterface
{
public:
    explicit OrderDetailsService(std::shared_ptr<OrderDetailsRepositoryInterface> repo) : m_repo(std::move(repo)) {}

    QCoro::Task<ApiResponse> getOrderDetails(QString orderId) override { return m_repo->get(std::move(orderId)); }
    QCoro::Task<ApiResponse> trackOrder(QString orderId, QString phone) override
    {
        return m_repo->trackYourOrder(std::move(orderId), std::move(phone));
    }
    QCoro::Task<ApiResponse> getOrderFromOrderId(QString orderId) override
    {
        return m_repo->getOrderFromOrderId(std::move(orderId));
    }
    QCoro::Task<ApiResponse> getOrderInvoice(QString orderId) override
    {
        return m_repo->getOrderInvoice(std::move(orderId));
    }
    QCoro::Task<ApiResponse> downloadDigitalProduct(qint64 orderLineId) override
    {
        return m_repo->downloadDigitalProduct(orderLineId);
    }

private:
    // Shared, so the repository lives at least as long as the service; a returned task holds no
    // share of it.
    std::shared_ptr<OrderDetailsRepositoryInterface> m_repo;
};
