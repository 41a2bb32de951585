/*
 * Puts the service interface in front of the repository, so the controller depends on neither the
 * client nor the cache. The repository's tasks are returned as they are, with no waiting here.
 */
#pragma once
#include "features/category/domain/services/category_service_interface.h"

#include <memory>

// Forwards to the repository unchanged.
class CategoryService final : public CategoryServiceInterface
{
public:
    explicit CategoryService(std::shared_ptr<CategoryRepoInterface> repo) : m_repo(std::move(repo)) {}

    // Default arguments follow the static type, so the one used is the interface's.
    QCoro::Task<ApiResponse> getList() override { return m_repo->getList(); }
    QCoro::Task<ApiResponse> getSellerWiseCategoryList(qint64 sellerId) override
    {
        return m_repo->getSellerWiseCategoryList(sellerId);
    }
    QCoro::Task<std::optional<JsonDocument>> getCachedResponse(QString endPoint) override
    {
        return m_repo->getCachedResponse(std::move(endPoint));
    }
    QCoro::Task<bool> cacheResponse(QString endPoint, HttpResponse response) override
    {
        return m_repo->cacheResponse(std::move(endPoint), std::move(response));
    }

private:
    std::shared_ptr<CategoryRepoInterface> m_repo;
};
