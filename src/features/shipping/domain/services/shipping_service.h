/*
 * Sits between the shipping controller and the repository, so that the controller depends only on
 * the service interface.
 */
#pragma once
#include "features/shipping/domain/services/shipping_service_interface.h"

#include <memory>

// Forwards every call to the repository unchanged.
class ShippingService final : public ShippingServiceInterface
{
public:
    explicit ShippingService(std::shared_ptr<ShippingRepositoryInterface> repo) : m_repo(std::move(repo)) {}

    // Not a coroutine itself: the repository's task is handed straight back. m_repo is used
    // without a check, so it must not be null.
    QCoro::Task<ApiResponse> getChosenShippingMethod() override { return m_repo->getChosenShippingMethod(); }
    QCoro::Task<ApiResponse> getShippingMethod(qint64 sellerId, QString type) override
    {
        return m_repo->getShippingMethod(sellerId, std::move(type));
    }
    QCoro::Task<ApiResponse> addShippingMethod(qint64 id, QString cartGroupId) override
    {
        return m_repo->addShippingMethod(id, std::move(cartGroupId));
    }

private:
    std::shared_ptr<ShippingRepositoryInterface> m_repo;
};
