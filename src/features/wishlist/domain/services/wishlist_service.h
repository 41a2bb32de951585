/*
 * Stands between the wishlist's callers and its repository. Its methods are no coroutines
 * themselves: they hand back the repository's own task.
 */
#pragma once
#include "features/wishlist/domain/repositories/wishlist_repository_interface.h"
#include "features/wishlist/domain/services/wishlist_service_interface.h"

#include <memory>

// Forwards every call to the repository unchanged.
class WishListService final : public WishlistServiceInterface
{
public:
    explicit WishListService(std::shared_ptr<WishListRepositoryInterface> repo) : m_repo(std::move(repo)) {}

    QCoro::Task<ApiResponse> add(int productId) override { return m_repo->add(productId); }
    QCoro::Task<ApiResponse> delete_(int productId) override { return m_repo->delete_(productId); }
    // Passes no offset, so the default declared on the repository interface applies.
    QCoro::Task<ApiResponse> getList() override { return m_repo->getList(); }

private:
    std::shared_ptr<WishListRepositoryInterface> m_repo;
};
