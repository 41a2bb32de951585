/*
 * Stands between the search controller and the repository: each method hands its arguments to the
 * repository and returns what comes back, adding no checks and keeping no state of its own.
 */
#pragma once
#include "features/search_product/domain/services/search_product_service_interface.h"

#include <memory>

// Forwards each call to the repository unchanged.
class SearchProductService final : public SearchProductServiceInterface
{
public:
    // The repository is used without a null check, so a real one must be passed in.
    explicit SearchProductService(std::shared_ptr<SearchProductRepositoryInterface> repo) : m_repo(std::move(repo)) {}

    QCoro::Task<ApiResponse> getSearchProductList(QString query, SearchFilters filters, int offset,
                                                  QString productType) override
    {
        // Not a coroutine itself: the repository's task is returned as it is, and the by-value
        // arguments are moved on because they are not needed here again.
        return m_repo->getSearchProductList(std::move(query), std::move(filters), offset, std::move(productType));
    }
    QCoro::Task<ApiResponse> getSearchProductName(QString text) override
    {
        return m_repo->getSearchProductName(std::move(text));
    }
    QCoro::Task<ApiResponse> getAuthorList(std::optional<qint64> sellerId) override
    {
        return m_repo->getAuthorList(sellerId);
    }
    QCoro::Task<ApiResponse> getPublishingHouse(std::optional<qint64> sellerId) override
    {
        return m_repo->getPublishingHouse(sellerId);
    }
    void saveSearchProductName(const QString &text) override { m_repo->saveSearchProductName(text); }
    bool clearSavedSearchProductName() override { return m_repo->clearSavedSearchProductName(); }
    QStringList getSavedSearchProductName() const override { return m_repo->getSavedSearchProductName(); }

private:
    // Shared ownership keeps the repository alive as long as this service.
    std::shared_ptr<SearchProductRepositoryInterface> m_repo;
};
