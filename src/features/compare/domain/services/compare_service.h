/*
 * Stands between the compare controller and the repository, so that each knows the other only
 * through an interface. It keeps no list and reads no answer.
 */
#pragma once
#include "features/compare/domain/repositories/compare_repository_interface.h"
#include "features/compare/domain/services/compare_service_interface.h"

#include <memory>

// Forwards every call to the repository unchanged.
class CompareService final : public CompareServiceInterface
{
public:
    explicit CompareService(std::shared_ptr<CompareRepositoryInterface> repo) : m_repo(std::move(repo)) {}

    // Leaves the offset at its default, none.
    QCoro::Task<ApiResponse> getCompareProductList() override { return m_repo->getList(); }
    QCoro::Task<ApiResponse> addCompareProductList(qint64 productId) override
    {
        // The repository's task is handed on rather than awaited, so the caller awaits that very
        // task and no second coroutine is needed.
        return m_repo->addCompareProductList(productId);
    }
    QCoro::Task<ApiResponse> removeAllCompareProductList() override { return m_repo->removeAllCompareProductList(); }
    QCoro::Task<ApiResponse> replaceCompareProductList(qint64 compareId, qint64 productId) override
    {
        return m_repo->replaceCompareProductList(compareId, productId);
    }
    QCoro::Task<ApiResponse> getAttributeList() override { return m_repo->getAttributeList(); }

private:
    std::shared_ptr<CompareRepositoryInterface> m_repo;
};
