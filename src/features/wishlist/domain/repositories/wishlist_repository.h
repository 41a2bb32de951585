/*
 * Implements the wishlist repository over a DioClient, with one coroutine per request; two of its
 * paths are prefixes that need a product id appended.
 */
#pragma once
#include "features/wishlist/domain/repositories/wishlist_repository_interface.h"

#include <memory>

class DioClient;

class WishListRepository final : public WishListRepositoryInterface
{
public:
    static const QString addPath;
    static const QString removePath;
    static const QString listPath;

    explicit WishListRepository(std::shared_ptr<DioClient> dioClient);

    QCoro::Task<ApiResponse> add(int productId) override;
    QCoro::Task<ApiResponse> delete_(int productId) override;
    QCoro::Task<ApiResponse> getList(std::optional<int> offset = std::nullopt) override;

private:
    /* Shared ownership: the client lives at least as long as this repository. */
    std::shared_ptr<DioClient> m_dio;
};
