/*
 * Stands between the points controller and the repository, adding no step of its own. The task
 * returned is the repository's own, so nothing here runs when the answer arrives.
 */
#pragma once
#include "features/loyalty_point/domain/repositories/loyalty_point_repository_interface.h"
#include "features/loyalty_point/domain/services/loyalty_point_service_interface.h"

#include <memory>

// Forwards every call to the repository unchanged.
class LoyaltyPointService final : public LoyaltyPointServiceInterface
{
public:
    explicit LoyaltyPointService(std::shared_ptr<LoyaltyPointRepositoryInterface> repo) : m_repo(std::move(repo)) {}

    QCoro::Task<ApiResponse> getList(int offset) override { return m_repo->getList(offset); }
    QCoro::Task<ApiResponse> convertPointToCurrency(qint64 point) override
    {
        return m_repo->convertPointToCurrency(point);
    }

private:
    // Used without a null check, so a repository must be given.
    std::shared_ptr<LoyaltyPointRepositoryInterface> m_repo;
};
