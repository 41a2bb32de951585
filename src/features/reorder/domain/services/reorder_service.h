/*
 * Stands between the reorder controller and the repository, sharing ownership of the latter.
 */
#pragma once
#include "features/reorder/domain/repositories/reorder_repository_interface.h"
#include "features/reorder/domain/services/reorder_service_interface.h"

#include <memory>

// Forwards to the repository unchanged.
class ReOrderService final : public ReOrderServiceInterface
{
public:
    explicit ReOrderService(std::shared_ptr<ReOrderRepositoryInterface> repo) : m_repo(std::move(repo)) {}

    // Not a coroutine itself: it moves the id on and hands back the repository's own task.
    QCoro::Task<ApiResponse> reorder(QString orderId) override { return m_repo->reorder(std::move(orderId)); }

private:
    std::shared_ptr<ReOrderRepositoryInterface> m_repo;
};
