/*
 * Puts a service layer between the restock controller and the repository interface, sharing
 * ownership of the repository.
 */
#pragma once
#include "features/restock/domain/repositories/restock_repository_interface.h"
#include "features/restock/domain/services/restock_service_interface.h"

#include <memory>

// Forwards every call to the repository unchanged.
class RestockService final : public RestockServiceInterface
{
public:
    explicit RestockService(std::shared_ptr<RestockRepositoryInterface> repo) : m_repo(std::move(repo)) {}

    QCoro::Task<ApiResponse> getRestockProductList(QString offset, bool getAll) override
    {
        // Not a coroutine: the repository's own task is returned, and the offset is moved into its
        // by-value parameter, so nothing refers back to this call.
        return m_repo->getRestockProductList(std::move(offset), getAll);
    }
    QCoro::Task<ApiResponse> deleteRestockProduct(QString type, std::optional<QString> id) override
    {
        return m_repo->deleteRestockProduct(std::move(type), std::move(id));
    }

private:
    std::shared_ptr<RestockRepositoryInterface> m_repo;
};
