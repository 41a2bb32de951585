/*
 * Stands between the users of the service interface and the repository interface, so neither side
 * names the other's class. No method here is a coroutine: each returns the repository's own task,
 * and its result reaches the awaiting caller without a step in between.
 */
#pragma once
#include "features/order/domain/repositories/order_repository_interface.h"
#include "features/order/domain/services/order_service_interface.h"

#include <memory>

// Forwards every call to the repository unchanged.
class OrderService final : public OrderServiceInterface
{
public:
    // The repository must not be null, since no method tests it before the call.
    explicit OrderService(std::shared_ptr<OrderRepositoryInterface> repo) : m_repo(std::move(repo)) {}

    QCoro::Task<ApiResponse> getOrderList(int offset, QString status) override
    {
        return m_repo->getOrderList(offset, std::move(status));
    }
    QCoro::Task<ApiResponse> cancelOrder(qint64 orderId) override { return m_repo->cancelOrder(orderId); }
    QCoro::Task<ApiResponse> getTrackingInfo(QString orderId) override
    {
        return m_repo->getTrackingInfo(std::move(orderId));
    }
    QCoro::Task<std::optional<JsonDocument>> getCachedResponse(QString endPoint) override
    {
        return m_repo->getCachedResponse(std::move(endPoint));
    }
    QCoro::Task<bool> cacheResponse(QString endPoint, HttpResponse response) override
    {
        return m_repo->cacheResponse(std::move(endPoint), std::move(response));
    }
    QCoro::Task<bool> removeCachedResponse(QString endPoint) override
    {
        return m_repo->removeCachedResponse(std::move(endPoint));
    }

private:
    // Shared ownership keeps the repository alive as long as the service; a returned task holds no
    // share through it.
    std::shared_ptr<OrderRepositoryInterface> m_repo;
};
